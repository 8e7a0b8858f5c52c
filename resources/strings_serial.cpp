// Texts of the serial port and the trace window.

#include "ModuleParts.h"

namespace tosquel {
namespace {

constexpr ResString kStrings[] = {
    {31300, "Trace Window"},
    {31301, "&Clear"},
    {31302, "&Hide"},
    {31303,
     "The serial port could not be opened. It does not exist, or another program or "
     "another function window is using it.\n\nClose the other program or window, or choose "
     "another port under Settings > Interface, and try again."},
    {31305, "Serial Line Error"},
};

}  // namespace

std::span<const ResString> serialStrings() { return kStrings; }

}  // namespace tosquel
