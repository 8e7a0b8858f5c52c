/*
 * Estimates how resource texts behave: it lists the printf conversions of a format, handles '&'
 * mnemonics in captions, and measures width and wrapped lines at a fixed 4 units per character.
 * wrappedLines builds on textWidth; the other functions stand alone.
 */
#include "TextMetrics.h"

#include <cctype>
#include <climits>
#include <string_view>

namespace tosquel::test {

std::optional<std::vector<std::string>> printfConversions(std::string_view format) {
    std::vector<std::string> conversions;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') continue;
        ++i;
        // For "%%", the loop's own ++i then steps past the second '%'.
        if (i < format.size() && format[i] == '%') continue;
        while (i < format.size() && std::string_view("-+ #0").find(format[i]) != std::string_view::npos) ++i;
        while (i < format.size() && std::isdigit(static_cast<unsigned char>(format[i]))) ++i;
        if (i < format.size() && format[i] == '.') {
            ++i;
            while (i < format.size() && std::isdigit(static_cast<unsigned char>(format[i]))) ++i;
        }
        std::string length;
        while (i < format.size() && std::string_view("hlLqjzt").find(format[i]) != std::string_view::npos) {
            length += format[i++];
        }
        // A '%' at the very end also ends up here, with i at the end of the format, and fails.
        if (i >= format.size() || std::string_view("diouxXcseEfgGp").find(format[i]) == std::string_view::npos) {
            return std::nullopt;
        }
        // For "%02hu", the flag and width are skipped and "hu" is kept.
        conversions.push_back(length + format[i]);
    }
    return conversions;
}

std::string shownText(std::string_view text) {
    std::string shown;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // After '&' the next character is copied instead, so "&&" shows one '&'. A trailing '&'
        // has no next character and is kept as it is.
        if (text[i] == '&' && i + 1 < text.size()) ++i;
        shown += text[i];
    }
    return shown;
}

char mnemonic(std::string_view text) {
    // The bound i + 1 < size means a trailing '&' gives no mnemonic, and "&&" is skipped as a
    // literal '&'.
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&') continue;
        if (text[i + 1] == '&') {
            ++i;
            continue;
        }
        return static_cast<char>(std::toupper(static_cast<unsigned char>(text[i + 1])));
    }
    return '\0';
}

int textWidth(std::string_view line) { return static_cast<int>(line.size()) * kCharWidth; }

// Wrapping is greedy: a word joins the current line when it fits with one blank before it,
// otherwise it starts a new line. Every paragraph counts at least one line, even an empty one.
int wrappedLines(std::string_view text, int boxWidth) {
    int lines = 0;
    std::size_t start = 0;
    while (true) {
        const auto end = text.find('\n', start);
        const std::string_view paragraph =
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        int lineWidth = 0;
        ++lines;
        std::size_t at = 0;
        while (at < paragraph.size()) {
            const auto blank = paragraph.find(' ', at);
            const auto word =
                paragraph.substr(at, blank == std::string_view::npos ? std::string_view::npos : blank - at);
            const int wordWidth = textWidth(word);
            if (wordWidth > boxWidth) return INT_MAX / 2;
            // Two blanks in a row give an empty word of width 0, which still adds one blank's
            // width to the line.
            const int needed = lineWidth == 0 ? wordWidth : lineWidth + kCharWidth + wordWidth;
            if (needed > boxWidth) {
                ++lines;
                lineWidth = wordWidth;
            } else {
                lineWidth = needed;
            }
            if (blank == std::string_view::npos) break;
            at = blank + 1;
        }
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return lines;
}

}  // namespace tosquel::test
