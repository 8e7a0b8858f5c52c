// The toolbar bitmap 113: one 16 x 15 image per toolbar button, side by side in the
// order of the buttons (the separator has no image). Every image is drawn on the same
// light-gray background as the toolbar itself.

#include <array>
#include <cstddef>

#include "ModuleParts.h"

namespace tosquel {
namespace {

constexpr std::size_t kImageWidth = 16;
constexpr std::size_t kImageHeight = 15;
constexpr std::size_t kImageCount = 11;

using Image = std::array<const char*, kImageHeight>;

// Keys: '.' background, k black, d dark gray, g gray, s silver, w white, G green,
// L light green, n navy, B blue, r dark red, R red, y gold, o dark gold, h board green,
// c teal.
// clang-format off
constexpr const char* kPalette =
    ".#C0C0C0 k#000000 d#404040 g#808080 s#E0E0E0 w#FFFFFF G#008000 L#00C000 n#000080 B#2060FF r#800000 R#FF0000 y#F0C000 o#806000 h#007040 c#008080";

constexpr std::array<Image, kImageCount> kImages{{
    // 32795 controller firmware download: chip with an arrow into it
    {{
        "......GGGG......",
        "......GLLG......",
        "......GLLG......",
        "...GGGGLLGGGG...",
        "....GLLLLLLG....",
        ".....GLLLLG.....",
        "......GLLG......",
        ".......GG.......",
        "..kkkkkkkkkkkk..",
        "ggkddddddddddkgg",
        "..kdwddddddddk..",
        "ggkddddddddddkgg",
        "..kddddddddddk..",
        "ggkddddddddddkgg",
        "..kkkkkkkkkkkk..",
    }},
    // 32798 PV firmware download: the PV module's chip
    {{
        "................",
        "...g.g.g.g.g....",
        "...g.g.g.g.g....",
        "..kkkkkkkkkkkk..",
        "..knnnnnnnnnnk..",
        "..kwwwnnwnnnwk..",
        "..kwnnwnwnnnwk..",
        "..kwwwnnnwnwnk..",
        "..kwnnnnnwnwnk..",
        "..kwnnnnnnwnnk..",
        "..knnnnnnnnnnk..",
        "..kkkkkkkkkkkk..",
        "...g.g.g.g.g....",
        "...g.g.g.g.g....",
        "................",
    }},
    // 32802 network board firmware download: network card with its socket
    {{
        "................",
        "................",
        "s...............",
        "shhhhhhhhhhhhhh.",
        "shhhhhhhhhssssk.",
        "shkkkhkkhhsdddk.",
        "shkkkhkkhhsdddk.",
        "shkkkhkkhhskdkk.",
        "shhhhhhhhhssssk.",
        "shhhhhhhhhhhhhh.",
        "shhhhhhhhhhhhhh.",
        "s..y.y.y.y.y....",
        "s..y.y.y.y.y....",
        "s...............",
        "................",
    }},
    // 32789 save FRAM to file: arrow into the disk
    {{
        ".......GG.......",
        ".......GG.......",
        ".......GG.......",
        ".....GGGGGG.....",
        "......GGGG......",
        ".......GG.......",
        "..kkkkkkkkkkkk..",
        "..knsssskssnnk..",
        "..knsssskssnnk..",
        "..knnnnnnnnnnk..",
        "..knwwwwwwwwnk..",
        "..knwggggggwnk..",
        "..knwwwwwwwwnk..",
        "..knwggggggwnk..",
        "..kkkkkkkkkkkk..",
    }},
    // 32788 load FRAM from file: arrow out of the disk
    {{
        ".......GG.......",
        "......GGGG......",
        ".....GGGGGG.....",
        ".......GG.......",
        ".......GG.......",
        ".......GG.......",
        "..kkkkkkkkkkkk..",
        "..knsssskssnnk..",
        "..knsssskssnnk..",
        "..knnnnnnnnnnk..",
        "..knwwwwwwwwnk..",
        "..knwggggggwnk..",
        "..knwwwwwwwwnk..",
        "..knwggggggwnk..",
        "..kkkkkkkkkkkk..",
    }},
    // 32796 write FRAM marker: flag
    {{
        "...k............",
        "...kRRRRRRRRRR..",
        "...kRRRRRRRRRR..",
        "...kRRRRRRRRR...",
        "...kRRRRRRRR....",
        "...kRRRRRRRRR...",
        "...kRRRRRRRRRR..",
        "...krrrrrrrrrr..",
        "...k............",
        "...k............",
        "...k............",
        "...k............",
        "...k............",
        "..kkk...........",
        ".kkkkk..........",
    }},
    // 32790 reference positions: cross-hair
    {{
        ".......k........",
        ".......k........",
        ".....rrkrr......",
        "...rr..k..rr....",
        "...r...k...r....",
        "..r....k....r...",
        "..r.........r...",
        "kkkkkk.R.kkkkkk.",
        "..r.........r...",
        "..r....k....r...",
        "...r...k...r....",
        "...rr..k..rr....",
        ".....rrkrr......",
        ".......k........",
        ".......k........",
    }},
    // 32801 reset panel passwords: key
    {{
        "................",
        "................",
        "................",
        "..oooo..........",
        ".oyyyyo.........",
        "oyy..yyo........",
        "oy....yoooooooo.",
        "oy....yyyyyyyyyo",
        "oyy..yyoooyyoyyo",
        ".oyyyyo...oyooyo",
        "..oooo.....o..o.",
        "................",
        "................",
        "................",
        "................",
    }},
    // 32791 event counters: bar chart
    {{
        "................",
        ".k..............",
        ".k..........nn..",
        ".k..........nn..",
        ".k..........nn..",
        ".k....GG....nn..",
        ".k....GG....nn..",
        ".k....GG.RR.nn..",
        ".k....GG.RR.nn..",
        ".k.BB.GG.RR.nn..",
        ".k.BB.GG.RR.nn..",
        ".k.BB.GG.RR.nn..",
        ".k.BB.GG.RR.nn..",
        ".kkkkkkkkkkkkkk.",
        "................",
    }},
    // 32800 self test: check list
    {{
        ".....kkkkk......",
        "..kkkgsssgkkk...",
        "..kwwkkkkkwwk...",
        "..kwwwwwwwwwk...",
        "..kwwwwwwwwGk...",
        "..kwwwwwwwGGk...",
        "..kwwwwwwGGGk...",
        "..kwGwwwGGGwk...",
        "..kwGGwGGGwwk...",
        "..kwGGGGGwwwk...",
        "..kwwGGGwwwwk...",
        "..kwwwGwwwwwk...",
        "..kwwwwwwwwwk...",
        "..kkkkkkkkkkk...",
        "................",
    }},
    // 57664 about: question mark
    {{
        "................",
        ".....nnnnnn.....",
        "....nnnnnnnn....",
        "...nnn....nnn...",
        "...nnn....nnn...",
        "..........nnn...",
        ".........nnn....",
        "........nnn.....",
        ".......nnn......",
        ".......nnn......",
        ".......nnn......",
        "................",
        ".......nnn......",
        ".......nnn......",
        "................",
    }},
}};
// clang-format on

constexpr bool rowsHaveImageWidth() {
    for (const auto& image : kImages) {
        for (const char* row : image) {
            std::size_t length = 0;
            while (row[length] != '\0') {
                ++length;
            }
            if (length != kImageWidth) {
                return false;
            }
        }
    }
    return true;
}
static_assert(rowsHaveImageWidth(), "every toolbar image row must be 16 pixels wide");

// The images side by side: row y of the bitmap is row y of every image in turn.
constexpr auto kRows = [] {
    std::array<char, kImageCount * kImageWidth * kImageHeight + 1> rows{};
    std::size_t at = 0;
    for (std::size_t y = 0; y < kImageHeight; ++y) {
        for (const auto& image : kImages) {
            for (std::size_t x = 0; x < kImageWidth; ++x) {
                rows[at++] = image[y][x];
            }
        }
    }
    rows[at] = '\0';
    return rows;
}();

constexpr std::size_t kStripWidth = kImageCount * kImageWidth;
constexpr ResBitmap kToolbar{
    113,      nullptr,     static_cast<std::uint32_t>(kStripWidth), static_cast<std::uint32_t>(kImageHeight),
    kPalette, kRows.data()};

}  // namespace

const ResBitmap& toolbarBitmap() { return kToolbar; }

}  // namespace tosquel
