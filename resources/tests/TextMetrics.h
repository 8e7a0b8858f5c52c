#pragma once
// What a text needs on screen and in a format call, estimated the way dialog templates
// are laid out: an average character is 4 dialog units wide and a line 8 units high.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tosquel::test {

inline constexpr int kCharWidth = 4;
inline constexpr int kLineHeight = 8;

// The printf conversions of a format, in order, each as its length modifier and
// conversion character ("i", "c", "02X" gives "X", "%hu" gives "hu"); "%%" is no
// conversion. Nothing when the format has a malformed or unknown conversion.
std::optional<std::vector<std::string>> printfConversions(std::string_view format);

// The text as shown: '&' marks a mnemonic and is not drawn ("&&" draws one '&').
std::string shownText(std::string_view text);

// The mnemonic character (upper case) of a caption, or '\0' when it has none.
char mnemonic(std::string_view text);

// Width in dialog units of a single line.
int textWidth(std::string_view line);

// Lines a text takes in a box of the given width, wrapped at blanks and at '\n'. A
// word wider than the box counts as overflowing: returns a huge number.
int wrappedLines(std::string_view text, int boxWidth);

}  // namespace tosquel::test
