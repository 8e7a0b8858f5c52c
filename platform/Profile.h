#pragma once
// The profile: sections of named values in an INI-style file. Every write reads the file
// again, changes its one value and rewrites the file through a temporary file renamed
// over the old one: a crash never leaves half a file, and a value another program (the
// desktop tool beside the command line) stored meanwhile is kept. A damaged file never
// stops the program: lines that cannot be read are skipped.
//
// Values are stored as text; bytes outside printable ASCII (and the backslash) are written
// as \xHH, so any byte string, such as a one-byte trigger 0x80, survives the round trip.
//
// Overrides are values for one run that are never written: reads see them in place of the
// file's value, and a write or removal of an overridden value drops the override, so what
// the program stores on purpose reaches the file as always.

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class Profile {
public:
    // Reads the file (a missing file is an empty profile).
    explicit Profile(std::filesystem::path file);

    // Where the program keeps its profile: $ZOLVANE_PROFILE when set, else
    // $XDG_CONFIG_HOME (or ~/.config) / registryKey / appName + ".ini".
    static std::filesystem::path defaultLocation(const std::string& registryKey, const std::string& appName);

    const std::filesystem::path& file() const { return file_; }

    std::string getString(const std::string& section, const std::string& key, const std::string& fallback) const;
    // The value read as a decimal number (leading blanks and a sign allowed, reading stops
    // at the first non-digit); fallback when absent.
    int getInt(const std::string& section, const std::string& key, int fallback) const;
    bool has(const std::string& section, const std::string& key) const;

    // False when the file could not be written (the value is kept in memory all the same).
    bool writeString(const std::string& section, const std::string& key, const std::string& value);
    bool writeInt(const std::string& section, const std::string& key, int value);
    bool remove(const std::string& section, const std::string& key);

    std::vector<std::string> keys(const std::string& section) const;

    // Reads of section/key give `value` from now on; the file is not touched.
    void overrideValue(const std::string& section, const std::string& key, const std::string& value);

    static std::string escape(const std::string& raw);
    static std::string unescape(const std::string& stored);

private:
    void load();
    bool save() const;

    using Sections = std::map<std::string, std::map<std::string, std::string>>;
    static const std::string* find(const Sections& sections, const std::string& section, const std::string& key);

    std::filesystem::path file_;
    Sections sections_;
    Sections overrides_;
};

}  // namespace platform
