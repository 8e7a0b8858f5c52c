// The application icon 149 and the background pattern "PATTERN" of the main frame and
// the trace window.

#include "ModuleParts.h"

namespace tosquel {
namespace {

// A jukebox cabinet with its disc magazine behind a window and a disc in front.
// Keys: '.' transparent, k black, n navy, B blue, b light blue, s silver, w white,
// g gray, d dark gray, c cyan, p violet, y gold.
// clang-format off
constexpr ResBitmap kIcon{
    149, nullptr, 32, 32,
    ". k#000000 n#102060 B#3050A0 b#5070C0 s#E8E8E8 w#FFFFFF g#909090 d#505050 c#40C0E0 p#C070E0 y#F0D040",
    "................................"
    "....kkkkkkkkkkkkkkkkkkkkkkkk...."
    "...kbBBBBBBBBBBBBBBBBBBBBBBnk..."
    "..kbbBBBBBBBBBBBBBBBBBBBBBBnnk.."
    "..kbbBBBBBBBBBBBBBBBBBBBBBBnnk.."
    "..kbbBkkkkkkkkkkkkkkkkkkkkBnnk.."
    "..kbbBkggggggggggggyyggggkBnnk.."
    "..kbbBkssssssssssssyysssskBnnk.."
    "..kbbBkggggggggggggyyggggkBnnk.."
    "..kbbBkssssssssssssyysssskBnnk.."
    "..kbbBkggggggggggggyyggggkBnnk.."
    "..kbbBkssssssssssssyysssskBnnk.."
    "..kbbBkggggggggggggyyggggkBnnk.."
    "..kbbBkssssssssssssyysssskBnnk.."
    "..kbbBkkkkkkkkkkkkkkkkkkkkBnnk.."
    "..kbbBBBBBBBBBBBBBBBBBBBBBBnnk.."
    "..kbbBBBBBBBBddddddBBBBBBBBnnk.."
    "..kbbBBBBBBddppssssddBBBBBBnnk.."
    "..kbbBBBBBddcppsssssddBBBBBnnk.."
    "..kbbBBBBBdcccpssssssdBBBBBnnk.."
    "..kbbBBBBdccccpggsssssdBBBBnnk.."
    "..kbbBBBBdssccgnngssssdBBBBnnk.."
    "..kbbBBBBdsssgnnnngsssdBBBBnnk.."
    "..kbbBBBBdsssgnnnngsssdBBBBnnk.."
    "..kbbBBBBdssssgnngwwssdBBBBnnk.."
    "..kbbBBBBdsssssggswwwwdBBBBnnk.."
    "..kbbBBBBBdsssssssswwdBBBBBnnk.."
    "..kbbBBBBBddssssssssddBBBBBnnk.."
    "..kbbBBBBBBddssssssddBBBBBBnnk.."
    "..kbbBBBBBBBBddddddBBBBBBBBnnk.."
    "..kkkkkkkkkkkkkkkkkkkkkkkkkkkk.."
    "................................"};

// A faint dot pattern on light gray, tiled behind the windows.
constexpr ResBitmap kPattern{
    0, "PATTERN", 8, 8,
    "a#C8C8C8 b#BCBCBC c#D4D4D4",
    "aaaaaaac"
    "aaaaaaba"
    "aaaaaaaa"
    "aaaaaaaa"
    "aaacaaaa"
    "aaaabaaa"
    "aaaaaaaa"
    "aaaaaaaa"};
// clang-format on

}  // namespace

const ResBitmap& applicationIcon() { return kIcon; }
const ResBitmap& backgroundPattern() { return kPattern; }

}  // namespace tosquel
