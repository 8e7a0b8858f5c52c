#pragma once
// The profile: sections of named values in an INI-style file, kept as the technician wrote
// it. A write changes only its own lines: comments, the order of sections and keys and
// keys the program does not know stay. Every write takes the folder's lock, reads the file
// again, changes its values and replaces the file whole (see ProfileFile.h): a crash never
// leaves half a file, values that belong together are stored in one change, and a value
// another program (the desktop tool beside the command line) stored meanwhile is kept.
//
// A file that cannot be read is never written: its values read as the defaults, every
// write fails with the reason, and the program is told once. Lines that cannot be read are
// skipped; the first write keeps the file as it was beside it ("<file>.damaged"), leaves
// those lines out, and the program is told once.
//
// Values are stored as text; bytes outside printable ASCII (and the backslash) are written
// as \xHH, so any byte string, such as a one-byte trigger 0x80, survives the round trip.
//
// Overrides are values for one run that are never written: reads see them in place of the
// file's value, and a write or removal of an overridden value drops the override, so what
// the program stores on purpose reaches the file as always. Held writes (the command line
// until the technician asks to store) are overrides too.

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ProfileText.h"
#include "Result.h"

namespace platform {

struct ProfileOptions {
    // Create the file's folder on the first write (the default location only: a file
    // named by the technician never gets folders of its own).
    bool createsFolder = false;
    // Writes start held (see holdWrites).
    bool holdsWrites = false;
    // Told what the technician must know about the file (unreadable, damaged).
    std::function<void(const std::string& text)> notice;
};

class Profile {
public:
    using Options = ProfileOptions;

    // Reads the file (a missing file is an empty profile).
    explicit Profile(std::filesystem::path file, Options options = {});

    // Where the program keeps its profile: $ZOLVANE_PROFILE when set, else newLocation,
    // unless only earlierLocation exists: an existing profile stays where it is.
    static std::filesystem::path defaultLocation(const std::string& registryKey, const std::string& appName);
    // Where a new profile goes: under $XDG_CONFIG_HOME (or ~/.config) the folder and file
    // named after registryKey and appName in lower case with '-' for blanks.
    static std::filesystem::path newLocation(const std::string& registryKey, const std::string& appName);
    // Where earlier versions kept it: registryKey / appName + ".ini" as they are.
    static std::filesystem::path earlierLocation(const std::string& registryKey, const std::string& appName);
    // True when defaultLocation names the file the technician chose ($ZOLVANE_PROFILE).
    static bool locationIsNamed();

    const std::filesystem::path& file() const { return file_; }

    std::string getString(const std::string& section, const std::string& key, const std::string& fallback) const;
    // The value read as a decimal number (leading blanks and a sign allowed, reading stops
    // at the first non-digit); fallback when absent.
    int getInt(const std::string& section, const std::string& key, int fallback) const;
    bool has(const std::string& section, const std::string& key) const;

    // A failed write gives the reason; the value is kept in memory all the same.
    Result<void> writeString(const std::string& section, const std::string& key, const std::string& value);
    Result<void> writeInt(const std::string& section, const std::string& key, int value);
    // Values of one section stored in one change: no other writer's values come between.
    Result<void> writeStrings(const std::string& section,
                              const std::vector<std::pair<std::string, std::string>>& values);
    Result<void> remove(const std::string& section, const std::string& key);

    std::vector<std::string> keys(const std::string& section) const;

    // Reads of section/key give `value` from now on; the file is not touched.
    void overrideValue(const std::string& section, const std::string& key, const std::string& value);
    // While held, writes and removals change only what this program reads.
    void holdWrites(bool held) { held_ = held; }

    static std::string escape(const std::string& raw);
    static std::string unescape(const std::string& stored);

private:
    void load();
    // Applies `edit` to the file's text under the lock and stores it; to the text in
    // memory as well, whatever the outcome.
    Result<void> commit(const std::function<void(ProfileText&)>& edit);
    Result<void> store(const std::function<void(ProfileText&)>& edit);
    void tell(const std::string& text) const;
    // The override of section/key: no value when there is none; a null inner value when
    // the value was removed while writes were held.
    const std::optional<std::string>* overrideOf(const std::string& section, const std::string& key) const;

    std::filesystem::path file_;
    Options options_;
    ProfileText text_;
    std::map<std::string, std::map<std::string, std::optional<std::string>>> overrides_;
    bool held_;
};

}  // namespace platform
