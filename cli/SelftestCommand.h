#pragma once
// zolvane-cli selftest: the self-test display. Prints its eight fields, one line each, as
// "LABEL: VALUE" with the dialog's own label and the value as the dialog shows it, from
// the result text down to the module code.

#include "Command.h"

namespace cli {

Command selftestCommand();

}  // namespace cli
