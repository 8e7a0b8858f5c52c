#pragma once
// The labels of dialog fields, as the commands print them beside the values.

#include "platform/DialogLabels.h"

namespace cli {

using platform::labelOf;

}  // namespace cli
