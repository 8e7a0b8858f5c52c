#include "ProfileText.h"

namespace platform {
namespace {

std::string_view trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

}  // namespace

ProfileText::ProfileText(std::string_view text) {
    endsWithNewline_ = text.empty() || text.back() == '\n';
    std::size_t start = 0;
    while (start < text.size()) {
        auto end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        lines_.push_back({std::string(text.substr(start, end - start)), {}, {}, {}});
        start = end + 1;
    }
    index();
}

// Reads every line's meaning and builds the lookup tables.
void ProfileText::index() {
    values_.clear();
    sectionEnds_.clear();
    unreadable_.clear();
    std::string section;
    bool inSection = false;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        Line& line = lines_[i];
        line.key.clear();
        line.value.clear();
        const std::string_view t = trim(line.raw);
        line.section = section;
        if (t.empty() || t[0] == ';' || t[0] == '#') continue;
        if (t.front() == '[') {
            const auto close = t.find(']');
            inSection = close != std::string_view::npos && close > 1;
            if (!inSection) {
                unreadable_.push_back(i + 1);
                continue;
            }
            section = std::string(t.substr(1, close - 1));
            line.section = section;
            sectionEnds_[section] = i;
            continue;
        }
        const auto eq = t.find('=');
        if (!inSection || eq == std::string_view::npos || eq == 0) {
            unreadable_.push_back(i + 1);
            continue;
        }
        line.key = std::string(trim(t.substr(0, eq)));
        line.value = std::string(trim(t.substr(eq + 1)));
        values_[section][line.key] = i;
        sectionEnds_[section] = i;
    }
}

const std::string* ProfileText::find(const std::string& section, const std::string& key) const {
    const auto s = values_.find(section);
    if (s == values_.end()) return nullptr;
    const auto v = s->second.find(key);
    return v == s->second.end() ? nullptr : &lines_[v->second].value;
}

std::vector<std::string> ProfileText::keys(const std::string& section) const {
    std::vector<std::string> names;
    const auto s = values_.find(section);
    if (s == values_.end()) return names;
    for (const auto& [key, line] : s->second) names.push_back(key);
    return names;
}

void ProfileText::set(const std::string& section, const std::string& key, const std::string& stored) {
    const std::string raw = key + '=' + stored;
    if (const auto s = values_.find(section); s != values_.end()) {
        if (const auto v = s->second.find(key); v != s->second.end()) {
            lines_[v->second].raw = raw;
            lines_[v->second].value = stored;
            return;
        }
    }
    if (const auto end = sectionEnds_.find(section); end != sectionEnds_.end()) {
        lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(end->second) + 1, {raw, section, key, stored});
    } else {
        if (!lines_.empty() && !trim(lines_.back().raw).empty()) lines_.push_back({});
        lines_.push_back({'[' + section + ']', section, {}, {}});
        lines_.push_back({raw, section, key, stored});
    }
    endsWithNewline_ = true;
    index();
}

bool ProfileText::remove(const std::string& section, const std::string& key) {
    const auto s = values_.find(section);
    if (s == values_.end()) return false;
    const auto v = s->second.find(key);
    if (v == s->second.end()) return false;
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(v->second));
    index();
    return true;
}

void ProfileText::dropUnreadable() {
    std::vector<Line> kept;
    kept.reserve(lines_.size());
    std::size_t next = 0;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (next < unreadable_.size() && unreadable_[next] == i + 1) {
            ++next;
            continue;
        }
        kept.push_back(std::move(lines_[i]));
    }
    lines_ = std::move(kept);
    index();
}

std::string ProfileText::text() const {
    std::string out;
    std::size_t size = 0;
    for (const Line& line : lines_) size += line.raw.size() + 1;
    out.reserve(size);
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        out += lines_[i].raw;
        if (i + 1 < lines_.size() || endsWithNewline_) out += '\n';
    }
    return out;
}

}  // namespace platform
