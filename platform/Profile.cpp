/*
 * Keeps an application's settings in a profile file through ProfileText. The file is read once at
 * construction; reads come from that copy, with in-memory overrides layered over it. Each write
 * locks the folder, reads the file again, applies the edit, and replaces the file whole, so
 * another writer's changes since the load survive. While writes are held, writes and removals go
 * only to the overrides. Values are stored escaped so that control and non-ASCII bytes,
 * backslashes and edge blanks come back as they were.
 */
#include "Profile.h"

#include <cstdio>
#include <cstdlib>
#include <set>

#include "Debug.h"
#include "FileReplace.h"
#include "FileRule.h"
#include "ProfileFile.h"

namespace platform {
namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::string lineList(const std::vector<std::size_t>& lines) {
    std::string text = lines.size() == 1 ? "line " : "lines ";
    for (std::size_t i = 0; i < lines.size() && i < 5; ++i) text += (i > 0 ? ", " : "") + std::to_string(lines[i]);
    if (lines.size() > 5) text += " and " + std::to_string(lines.size() - 5) + " more";
    return text;
}

std::filesystem::path configHome() {
    // An empty variable counts as unset; with neither variable set, the system temporary folder is
    // used.
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg != nullptr && *xdg != '\0') return xdg;
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
        return std::filesystem::path(home) / ".config";
    return std::filesystem::temp_directory_path();
}

// A name as a folder or file name of its own on Linux: lower case, '-' for blanks.
std::string plainName(std::string name) {
    // Only spaces and ASCII upper-case letters change; every other character passes through.
    for (char& c : name) {
        if (c == ' ')
            c = '-';
        else if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return name;
}

}  // namespace

Profile::Profile(std::filesystem::path file, Options options)
    : file_(std::move(file)), options_(std::move(options)), held_(options_.holdsWrites) {
    load();
}

std::filesystem::path Profile::defaultLocation(const std::string& registryKey, const std::string& appName) {
    // A non-empty override variable wins outright. Otherwise the location with the names as given
    // is used only while it exists and the lower-case one does not.
    if (const char* over = std::getenv("ZOLVANE_PROFILE"); over != nullptr && *over != '\0') return over;
    const std::filesystem::path current = newLocation(registryKey, appName);
    const std::filesystem::path earlier = earlierLocation(registryKey, appName);
    std::error_code ec;
    // A filesystem error makes exists() report false here.
    if (!std::filesystem::exists(current, ec) && std::filesystem::exists(earlier, ec)) return earlier;
    return current;
}

std::filesystem::path Profile::newLocation(const std::string& registryKey, const std::string& appName) {
    return configHome() / plainName(registryKey) / (plainName(appName) + ".ini");
}

std::filesystem::path Profile::earlierLocation(const std::string& registryKey, const std::string& appName) {
    return configHome() / registryKey / (appName + ".ini");
}

bool Profile::locationIsNamed() {
    const char* over = std::getenv("ZOLVANE_PROFILE");
    return over != nullptr && *over != '\0';
}

std::string Profile::escape(const std::string& raw) {
    std::string out;
    out.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i) {
        const auto c = static_cast<unsigned char>(raw[i]);
        // A blank is escaped only as the first or last character; e.g. " a b " is stored as "\x20a
        // b\x20".
        const bool edgeBlank = c == ' ' && (i == 0 || i + 1 == raw.size());
        if (c < 0x20 || c >= 0x7F || c == '\\' || edgeBlank) {
            char buf[5];
            // Each escaped byte becomes four characters, \x and two upper-case hex digits; the
            // buffer of 5 holds them and the terminator.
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
    out.reserve(stored.size());
    for (std::size_t i = 0; i < stored.size(); ++i) {
        // Only a complete \x with two hex digits of either case is decoded; e.g. "\xZZ", or "\x4"
        // at the end, is kept literally.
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

void Profile::tell(const std::string& text) const {
    debugTraceF("Profile: %s\n", text.c_str());
    if (options_.notice) options_.notice(text);
}

void Profile::load() {
    auto read = readRegularFile(file_);
    if (!read) {
        // A file that cannot be read leaves text_ as it was.
        tell(read.error() + "; the settings are not read from it and it is not changed");
        return;
    }
    // A missing file loads as an empty profile.
    text_ = ProfileText(read->has_value() ? std::move(**read) : std::string());
}

Result<void> Profile::commit(const std::function<void(ProfileText&)>& edit) {
    auto stored = store(edit);
    // When storing fails, the edit is applied to the in-memory copy instead, so this session still
    // sees the new values although the file does not hold them.
    if (!stored) edit(text_);
    return stored;
}

Result<void> Profile::store(const std::function<void(ProfileText&)>& edit) {
    auto target = followLinks(file_);
    if (!target) return failure(target.error());
    // A bare file name locks the current folder.
    const std::filesystem::path folder = target->has_parent_path() ? target->parent_path() : ".";
    if (options_.createsFolder) {
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
    }
    auto lock = profile_file::FolderLock::take(folder);
    if (!lock) return failure(lock.error());
    // Read again under the lock: what another writer stored meanwhile stays.
    auto read = readRegularFile(*target);
    if (!read) return failure(read.error());
    // Write permission is checked before any copy or edit, so a read-only or non-regular target
    // fails without changing text_.
    if (auto writable = writeTargetOf(*target); !writable) return failure(writable.error());
    ProfileText text(read->has_value() ? std::move(**read) : std::string());
    // The rewrite would lose unreadable lines, so the file as read is copied first and the user is
    // told which lines were dropped; a failed copy ends the store.
    if (!text.unreadableLines().empty()) {
        auto copy = profile_file::keepCopy(*target, text.text());
        if (!copy) return failure(copy.error());
        tell("the profile " + target->string() + " had " + lineList(text.unreadableLines()) +
             " that could not be read; they are left out, and the file as it was is kept as " + copy->string());
        text.dropUnreadable();
    }
    edit(text);
    const std::string& written = text.text();
    auto replaced = replaceFileWhole(*target, {reinterpret_cast<const std::uint8_t*>(written.data()), written.size()});
    if (!replaced) return failure(replaced.error());
    // text_ is replaced only after the file is written, so a failed replace leaves the old copy
    // for commit() to edit.
    text_ = std::move(text);
    return {};
}

const std::optional<std::string>* Profile::overrideOf(const std::string& section, const std::string& key) const {
    const auto s = overrides_.find(section);
    if (s == overrides_.end()) return nullptr;
    const auto v = s->second.find(key);
    return v == s->second.end() ? nullptr : &v->second;
}

std::string Profile::getString(const std::string& section, const std::string& key, const std::string& fallback) const {
    // An override, once found, decides alone: its value, or the fallback when it is a removal.
    if (const auto* over = overrideOf(section, key)) return over->value_or(fallback);
    const auto value = text_.find(section, key);
    return value ? unescape(std::string(*value)) : fallback;
}

int Profile::getInt(const std::string& section, const std::string& key, int fallback) const {
    if (!has(section, key)) return fallback;
    const std::string text = getString(section, key, "");
    // strtol reads a leading decimal number and gives 0 when there is none; e.g. "12abc" gives 12.
    return static_cast<int>(std::strtol(text.c_str(), nullptr, 10));
}

bool Profile::has(const std::string& section, const std::string& key) const {
    if (const auto* over = overrideOf(section, key)) return over->has_value();
    return text_.find(section, key).has_value();
}

Result<void> Profile::writeString(const std::string& section, const std::string& key, const std::string& value) {
    return writeStrings(section, {{key, value}});
}

Result<void> Profile::writeInt(const std::string& section, const std::string& key, int value) {
    return writeString(section, key, std::to_string(value));
}

Result<void> Profile::writeStrings(const std::string& section,
                                   const std::vector<std::pair<std::string, std::string>>& values) {
    // While held, the values go only to the overrides and nothing is written; getString() reads
    // them back.
    if (held_) {
        for (const auto& [key, value] : values) overrides_[section][key] = value;
        return {};
    }
    // Overrides of these keys are dropped before a real write, so the stored value becomes the one
    // read back.
    if (auto s = overrides_.find(section); s != overrides_.end()) {
        for (const auto& [key, value] : values) s->second.erase(key);
    }
    return commit([&](ProfileText& text) {
        for (const auto& [key, value] : values) text.set(section, key, escape(value));
    });
}

Result<void> Profile::remove(const std::string& section, const std::string& key) {
    if (held_) {
        // A held removal is kept as nullopt, which hides the key from has(), getString() and
        // keys().
        overrides_[section][key] = std::nullopt;
        return {};
    }
    if (auto s = overrides_.find(section); s != overrides_.end()) s->second.erase(key);
    return commit([&](ProfileText& text) { text.remove(section, key); });
}

void Profile::overrideValue(const std::string& section, const std::string& key, const std::string& value) {
    overrides_[section][key] = value;
}

std::vector<std::string> Profile::keys(const std::string& section) const {
    std::set<std::string> names;
    for (const std::string& key : text_.keys(section)) names.insert(key);
    if (const auto s = overrides_.find(section); s != overrides_.end()) {
        for (const auto& [key, value] : s->second) {
            // Overrides with a value add their key and removals take it away; the set returns the
            // keys sorted and without duplicates, not in file order.
            if (value)
                names.insert(key);
            else
                names.erase(key);
        }
    }
    return {names.begin(), names.end()};
}

}  // namespace platform
