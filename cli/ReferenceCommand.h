#pragma once
// zolvane-cli reference [set ENTRY=VALUE...]: the reference positions of the current
// model family's dialog.
//
// Without arguments it prints the set as the controller holds it: one "offsetK=V" line
// per position offset (K from 0 in wire order, V signed decimal), then "value0=V",
// "value1=V" and "value2=V" (unsigned decimal), each followed in a column by the label
// the dialog shows for the entry ("Lift, bottom slot"); with --json the same as one
// object. With "set" it reads the set, changes the named entries in the dialog and
// writes the whole set back as the Write button does; the confirmation is answered by
// --yes. The first word of each printed line is accepted back by "set", so a saved set
// can be restored. Entries that do not exist or whose value is out of range are refused
// before anything is sent.

#include "Command.h"

namespace cli {

Command referenceCommand();

}  // namespace cli
