#pragma once
// The text of a profile as its lines: sections, key=value lines, comments, blank lines
// and lines that cannot be read. Setting or removing a value changes only its own line
// (or adds one at the end of its section), so comments, the order of sections and keys,
// keys the program does not know and lines it cannot read stay as the technician wrote
// them. Reading, finding and changing cost time in proportion to the text's size.

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class ProfileText {
public:
    ProfileText() = default;
    explicit ProfileText(std::string_view text);

    // The stored (escaped) value of section/key; the last one wins where a key repeats.
    const std::string* find(const std::string& section, const std::string& key) const;
    std::vector<std::string> keys(const std::string& section) const;

    void set(const std::string& section, const std::string& key, const std::string& stored);
    // False when there was no such value.
    bool remove(const std::string& section, const std::string& key);

    std::string text() const;
    // The line numbers (from 1) of the lines that could not be read.
    const std::vector<std::size_t>& unreadableLines() const { return unreadable_; }
    void dropUnreadable();

private:
    struct Line {
        std::string raw;
        std::string section;  // the section it belongs to ("" before the first)
        std::string key;      // empty unless it is a value line
        std::string value;
    };
    void index();

    std::vector<Line> lines_;
    bool endsWithNewline_ = true;
    std::vector<std::size_t> unreadable_;
    // Section/key to its line, and each section to its last value or header line.
    std::map<std::string, std::map<std::string, std::size_t>> values_;
    std::map<std::string, std::size_t> sectionEnds_;
};

}  // namespace platform
