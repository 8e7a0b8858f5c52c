#pragma once
// The text of a profile as its lines: sections, key=value lines, comments, blank lines
// and lines that cannot be read. Setting or removing a value changes only its own line
// (or adds one at the end of its section), so comments, the order of sections and keys,
// keys the program does not know and lines it cannot read stay as the technician wrote
// them. The text is held once, its lines as positions in it: reading, finding and changing
// cost time and memory in proportion to the text's size.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform {

class ProfileText {
public:
    ProfileText() = default;
    explicit ProfileText(std::string text);

    // The stored (escaped) value of section/key; the last one wins where a key repeats.
    std::optional<std::string_view> find(const std::string& section, const std::string& key) const;
    // The keys of a section, each once, in sorted order.
    std::vector<std::string> keys(const std::string& section) const;

    void set(const std::string& section, const std::string& key, const std::string& stored);
    // False when there was no such value.
    bool remove(const std::string& section, const std::string& key);

    const std::string& text() const { return text_; }
    // The line numbers (from 1) of the lines that could not be read.
    const std::vector<std::size_t>& unreadableLines() const { return unreadable_; }
    void dropUnreadable();

private:
    static constexpr std::uint32_t kNoSection = UINT32_MAX;
    // 32 bytes a line: the key's and the value's positions count from the line's start.
    struct Line {
        std::size_t begin = 0;                   // in text_
        std::uint32_t length = 0;                // without its newline
        std::uint32_t section = kNoSection;      // index in sections_
        std::uint32_t keyAt = 0, keyLength = 0;  // keyLength 0: no value line
        std::uint32_t valueAt = 0, valueLength = 0;
        bool isValue() const { return keyLength > 0; }
    };
    std::string_view keyOf(const Line& line) const {
        return std::string_view(text_).substr(line.begin + line.keyAt, line.keyLength);
    }
    std::string_view valueOf(const Line& line) const {
        return std::string_view(text_).substr(line.begin + line.valueAt, line.valueLength);
    }
    void parse();
    // The index of the last value line of section/key, or of the last line of the section.
    std::optional<std::size_t> findLine(const std::string& section, const std::string& key) const;
    std::optional<std::size_t> lastLineOf(const std::string& section) const;
    std::optional<std::uint32_t> sectionIndex(const std::string& section) const;
    // Replaces lines [first, first + count) by `lines` (each without its newline).
    void splice(std::size_t first, std::size_t count, const std::vector<std::string>& lines);

    std::string text_;
    std::vector<Line> lines_;
    std::unordered_map<std::string, std::uint32_t> sections_;  // name to index
    std::vector<std::size_t> unreadable_;
};

}  // namespace platform
