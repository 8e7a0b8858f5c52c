// Result texts of the controller's self test: result code R shows string 57668 + R.
// The controller reports codes 0 to 4; 57673, the next id, is the event display's text
// for an unknown code and serves any higher result code as well.

#include "ModuleParts.h"

namespace tosquel {
namespace {

constexpr ResString kStrings[] = {
    {57668, "Passed: no fault found"},          {57669, "Failed: lift did not reach its positions"},
    {57670, "Failed: picker or gripper fault"}, {57671, "Failed: a drive loader did not respond"},
    {57672, "Failed: door or mail slot fault"},
};

}  // namespace

std::span<const ResString> selfTestStrings() { return kStrings; }

}  // namespace tosquel
