#include "Profile.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <fcntl.h>
#include <unistd.h>

#include "Debug.h"

namespace platform {
namespace {

std::string trim(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

Profile::Profile(std::filesystem::path file) : file_(std::move(file)) { load(); }

std::filesystem::path Profile::defaultLocation(const std::string& registryKey, const std::string& appName) {
    if (const char* over = std::getenv("ZOLVANE_PROFILE"); over != nullptr && *over != '\0') return over;
    std::filesystem::path base;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg != nullptr && *xdg != '\0') {
        base = xdg;
    } else if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        base = std::filesystem::path(home) / ".config";
    } else {
        base = std::filesystem::temp_directory_path();
    }
    return base / registryKey / (appName + ".ini");
}

std::string Profile::escape(const std::string& raw) {
    std::string out;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        const auto c = static_cast<unsigned char>(raw[i]);
        const bool edgeBlank = c == ' ' && (i == 0 || i + 1 == raw.size());
        if (c < 0x20 || c >= 0x7F || c == '\\' || edgeBlank) {
            char buf[5];
            std::snprintf(buf, sizeof buf, "\\x%02X", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

std::string Profile::unescape(const std::string& stored) {
    std::string out;
    for (std::size_t i = 0; i < stored.size(); ++i) {
        if (stored[i] == '\\' && i + 3 < stored.size() && stored[i + 1] == 'x') {
            const int hi = hexDigit(stored[i + 2]);
            const int lo = hexDigit(stored[i + 3]);
            if (hi >= 0 && lo >= 0) {
                out += static_cast<char>(hi * 16 + lo);
                i += 3;
                continue;
            }
        }
        out += stored[i];
    }
    return out;
}

void Profile::load() {
    std::ifstream in(file_, std::ios::binary);
    if (!in) return;
    sections_.clear();
    std::string line;
    std::string section;
    bool inSection = false;
    int skipped = 0;
    while (std::getline(in, line)) {
        const std::string t = trim(line);
        if (t.empty() || t[0] == ';' || t[0] == '#') continue;
        if (t.front() == '[') {
            const auto close = t.find(']');
            inSection = close != std::string::npos && close > 1;
            if (inSection)
                section = t.substr(1, close - 1);
            else
                ++skipped;
            continue;
        }
        const auto eq = t.find('=');
        if (!inSection || eq == std::string::npos || eq == 0) {
            ++skipped;
            continue;
        }
        sections_[section][trim(t.substr(0, eq))] = unescape(trim(t.substr(eq + 1)));
    }
    if (skipped > 0) debugTraceF("Profile: skipped %d unreadable lines in %s\n", skipped, file_.c_str());
}

bool Profile::save() const {
    std::error_code ec;
    std::filesystem::create_directories(file_.parent_path(), ec);
    std::ostringstream text;
    for (const auto& [section, values] : sections_) {
        if (values.empty()) continue;
        text << '[' << section << "]\n";
        for (const auto& [key, value] : values) text << key << '=' << escape(value) << '\n';
        text << '\n';
    }
    // A temporary file of this process, written through to the disk before it replaces
    // the old file: neither a crash nor a power cut leaves half a profile.
    const std::filesystem::path temp = file_.string() + "." + std::to_string(::getpid()) + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        debugTraceF("Profile: cannot write %s\n", temp.c_str());
        return false;
    }
    const std::string s = text.str();
    std::size_t done = 0;
    while (done < s.size()) {
        const ssize_t n = ::write(fd, s.data() + done, s.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    const bool written = done == s.size() && ::fsync(fd) == 0;
    ::close(fd);
    if (!written) {
        debugTraceF("Profile: cannot write %s\n", temp.c_str());
        std::filesystem::remove(temp, ec);
        return false;
    }
    std::filesystem::rename(temp, file_, ec);
    if (ec) {
        debugTraceF("Profile: cannot replace %s: %s\n", file_.c_str(), ec.message().c_str());
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

const std::string* Profile::find(const Sections& sections, const std::string& section, const std::string& key) {
    const auto s = sections.find(section);
    if (s == sections.end()) return nullptr;
    const auto v = s->second.find(key);
    return v == s->second.end() ? nullptr : &v->second;
}

std::string Profile::getString(const std::string& section, const std::string& key, const std::string& fallback) const {
    if (const std::string* over = find(overrides_, section, key)) return *over;
    const std::string* value = find(sections_, section, key);
    return value != nullptr ? *value : fallback;
}

int Profile::getInt(const std::string& section, const std::string& key, int fallback) const {
    if (!has(section, key)) return fallback;
    const std::string text = getString(section, key, "");
    return static_cast<int>(std::strtol(text.c_str(), nullptr, 10));
}

bool Profile::has(const std::string& section, const std::string& key) const {
    return find(overrides_, section, key) != nullptr || find(sections_, section, key) != nullptr;
}

bool Profile::writeString(const std::string& section, const std::string& key, const std::string& value) {
    if (auto s = overrides_.find(section); s != overrides_.end()) s->second.erase(key);
    load();  // another program (the desktop tool, the command line) may have written meanwhile
    sections_[section][key] = value;
    return save();
}

bool Profile::writeInt(const std::string& section, const std::string& key, int value) {
    return writeString(section, key, std::to_string(value));
}

bool Profile::remove(const std::string& section, const std::string& key) {
    bool overridden = false;
    if (auto s = overrides_.find(section); s != overrides_.end()) overridden = s->second.erase(key) != 0;
    load();
    auto s = sections_.find(section);
    if (s == sections_.end() || s->second.erase(key) == 0) return overridden;
    return save();
}

void Profile::overrideValue(const std::string& section, const std::string& key, const std::string& value) {
    overrides_[section][key] = value;
}

std::vector<std::string> Profile::keys(const std::string& section) const {
    std::set<std::string> names;
    for (const Sections* layer : {&sections_, &overrides_}) {
        const auto s = layer->find(section);
        if (s == layer->end()) continue;
        for (const auto& [key, value] : s->second) names.insert(key);
    }
    return {names.begin(), names.end()};
}

}  // namespace platform
