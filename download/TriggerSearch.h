#pragma once
// How the download lines search the bytes received since the last finding for a text.
// Pure functions of the bytes, so the lines' readings can be checked on any stream.

#include <cstdint>
#include <span>

namespace download {

enum class TextSearch {
    Absent,    // the text is not in the bytes
    Found,     // the whole text is in the bytes
    HeldBack,  // the bytes end with the start of the text, and no whole text comes before
};

// The download line's reading: the first place where the text starts decides. An empty
// text is Absent.
TextSearch searchText(std::span<const std::uint8_t> received, std::span<const std::uint8_t> text);

// The PV line's reading: true when the whole text is in the bytes; an empty text never is.
bool holdsText(std::span<const std::uint8_t> received, std::span<const std::uint8_t> text);

}  // namespace download
