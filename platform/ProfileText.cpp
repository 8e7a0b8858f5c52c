/*
 * Splits a profile's text into lines and records for each its section and where its key and value
 * lie, then edits the text by splicing whole lines and parsing it again. Every change goes through
 * splice, which rebuilds lines_, sections_ and unreadable_, so line indices and string views taken
 * before a change are stale after it.
 */
#include "ProfileText.h"

#include <algorithm>
#include <set>

namespace platform {
namespace {

std::string_view trim(std::string_view s) {
    // Blanks, tabs and carriage returns go, so lines ending in \r\n read like lines ending in \n.
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

}  // namespace

ProfileText::ProfileText(std::string text) : text_(std::move(text)) { parse(); }

// Reads every line's meaning; keys, values and section names are views into the text.
void ProfileText::parse() {
    lines_.clear();
    sections_.clear();
    unreadable_.clear();
    std::uint32_t section = kNoSection;
    bool inSection = false;
    const std::string_view all(text_);
    lines_.reserve(static_cast<std::size_t>(std::count(all.begin(), all.end(), '\n')) + 1);
    // A text that ends in a newline gets no empty last line: start then equals the size and the
    // loop stops.
    for (std::size_t start = 0; start < all.size();) {
        std::size_t end = all.find('\n', start);
        if (end == std::string_view::npos) end = all.size();
        Line line{start, static_cast<std::uint32_t>(end - start), section, 0, 0, 0, 0};
        const std::string_view t = trim(all.substr(start, end - start));
        start = end + 1;
        if (t.empty() || t[0] == ';' || t[0] == '#') {
            lines_.push_back(line);
            continue;
        }
        if (t.front() == '[') {
            const auto close = t.find(']');
            // A header needs ']' after a non-empty name; "[]" or "[abc" is unreadable and makes
            // every key line up to the next good header unreadable too.
            inSection = close != std::string_view::npos && close > 1;
            if (inSection) {
                // emplace keeps the first index of a name, so a section whose header repeats
                // further down collects the values of both parts.
                const auto added = sections_.emplace(std::string(t.substr(1, close - 1)),
                                                     static_cast<std::uint32_t>(sections_.size()));
                section = added.first->second;
                line.section = section;
            } else {
                unreadable_.push_back(lines_.size() + 1);
            }
            lines_.push_back(line);
            continue;
        }
        const auto eq = t.find('=');
        // t is trimmed, so eq == 0 means an empty key, as in " = 5"; otherwise the key found is
        // never empty, which isValue relies on.
        if (!inSection || eq == std::string_view::npos || eq == 0) {
            unreadable_.push_back(lines_.size() + 1);
        } else {
            const std::string_view key = trim(t.substr(0, eq));
            const std::string_view value = trim(t.substr(eq + 1));
            // Example: "  port = 5 " gives keyAt 2, keyLength 4, valueAt 9, valueLength 1, all
            // counted from the line's start.
            line.keyAt = static_cast<std::uint32_t>(static_cast<std::size_t>(key.data() - all.data()) - line.begin);
            line.keyLength = static_cast<std::uint32_t>(key.size());
            line.valueAt =
                value.empty()
                    ? 0
                    : static_cast<std::uint32_t>(static_cast<std::size_t>(value.data() - all.data()) - line.begin);
            line.valueLength = static_cast<std::uint32_t>(value.size());
        }
        lines_.push_back(line);
    }
}

std::optional<std::uint32_t> ProfileText::sectionIndex(const std::string& section) const {
    const auto found = sections_.find(section);
    if (found == sections_.end()) return std::nullopt;
    return found->second;
}

std::optional<std::size_t> ProfileText::findLine(const std::string& section, const std::string& key) const {
    const auto index = sectionIndex(section);
    if (!index) return std::nullopt;
    for (std::size_t i = lines_.size(); i-- > 0;) {
        if (lines_[i].isValue() && lines_[i].section == *index && keyOf(lines_[i]) == key) return i;
    }
    return std::nullopt;
}

std::optional<std::size_t> ProfileText::lastLineOf(const std::string& section) const {
    const auto index = sectionIndex(section);
    if (!index) return std::nullopt;
    // The last value or header of the section, so blank lines and comments after it stay
    // between it and the next section.
    for (std::size_t i = lines_.size(); i-- > 0;) {
        if (lines_[i].section != *index) continue;
        const std::string_view t = trim(std::string_view(text_).substr(lines_[i].begin, lines_[i].length));
        if (lines_[i].isValue() || (!t.empty() && t.front() == '[')) return i;
    }
    return std::nullopt;
}

std::optional<std::string_view> ProfileText::find(const std::string& section, const std::string& key) const {
    const auto line = findLine(section, key);
    if (!line) return std::nullopt;
    return valueOf(lines_[*line]);
}

std::vector<std::string> ProfileText::keys(const std::string& section) const {
    // A set of views drops repeats and sorts; the views become strings before the return, so none
    // outlives the text.
    std::set<std::string_view> names;
    if (const auto index = sectionIndex(section)) {
        for (const Line& line : lines_) {
            if (line.isValue() && line.section == *index) names.insert(keyOf(line));
        }
    }
    return {names.begin(), names.end()};
}

void ProfileText::splice(std::size_t first, std::size_t count, const std::vector<std::string>& lines) {
    const std::size_t from = first < lines_.size() ? lines_[first].begin : text_.size();
    std::size_t to = from;
    if (count > 0) {
        const Line& last = lines_[first + count - 1];
        // The replaced span takes its newline with it; min covers a last line that has none.
        to = std::min(text_.size(), last.begin + last.length + 1);
    }
    // A last line without its newline gets one before anything follows it.
    std::string inserted = count == 0 && from == text_.size() && !text_.empty() && text_.back() != '\n' ? "\n" : "";
    for (const std::string& line : lines) {
        inserted.append(line);
        inserted.push_back('\n');
    }
    std::string text;
    text.reserve(text_.size() + inserted.size());
    text.append(text_, 0, from).append(inserted).append(text_, to, std::string::npos);
    text_ = std::move(text);
    parse();
}

void ProfileText::set(const std::string& section, const std::string& key, const std::string& stored) {
    const std::string line = key + '=' + stored;
    if (const auto existing = findLine(section, key)) {
        // Only the last line of the key is replaced, written as key=stored without the blanks it
        // may have had: "port = 5" becomes "port=7".
        splice(*existing, 1, {line});
    } else if (const auto last = lastLineOf(section)) {
        splice(*last + 1, 0, {line});
    } else {
        // A new section goes at the end, after one blank line unless the text is empty or already
        // ends in a blank line: "[a]\nx=1\n" with b/y=2 becomes "[a]\nx=1\n\n[b]\ny=2\n".
        const bool blankBefore =
            lines_.empty() || trim(std::string_view(text_).substr(lines_.back().begin, lines_.back().length)).empty();
        std::vector<std::string> added;
        if (!blankBefore) added.emplace_back();
        added.push_back('[' + section + ']');
        added.push_back(line);
        splice(lines_.size(), 0, added);
    }
}

bool ProfileText::remove(const std::string& section, const std::string& key) {
    const auto line = findLine(section, key);
    if (!line) return false;
    // Only the last line of the key goes, so an earlier repeat of it is what find returns
    // afterwards.
    splice(*line, 1, {});
    return true;
}

void ProfileText::dropUnreadable() {
    if (unreadable_.empty()) return;
    std::string text;
    text.reserve(text_.size());
    std::size_t next = 0;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        // unreadable_ holds line numbers from 1 in rising order, so one forward pass matches them
        // against i + 1.
        if (next < unreadable_.size() && unreadable_[next] == i + 1) {
            ++next;
            continue;
        }
        text.append(text_, lines_[i].begin, lines_[i].length).push_back('\n');
    }
    text_ = std::move(text);
    parse();
}

}  // namespace platform
