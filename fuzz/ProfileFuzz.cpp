// The profile reader on any file, and a write into it.
// Properties: any byte string escapes and unescapes to itself; a value written reads
// back unchanged from the file, whatever else the file held.

#include <filesystem>
#include <fstream>
#include <string>

#include "FuzzInput.h"
#include "platform/Profile.h"
#include "platform/testing/TempFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The reader keeps a copy of a damaged profile beside it: the folder is emptied after
    // each input and removed at the end.
    static const platform::testing::TempFolder kFolder("zolvane-fuzz-profile");
    static const std::filesystem::path kFile = kFolder.path() / "profile.ini";
    fuzz::FuzzInput input(data, size);
    const auto valueBytes = input.take(input.byte());
    const std::string value(valueBytes.begin(), valueBytes.end());
    fuzz::require(platform::Profile::unescape(platform::Profile::escape(value)) == value);

    std::ofstream(kFile, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(input.rest().data()), static_cast<std::streamsize>(input.rest().size()));
    platform::Profile profile(kFile);
    for (const auto& key : profile.keys("Settings")) (void)profile.getInt("Settings", key, 0);
    if (profile.writeString("Fuzz", "value", value)) {
        fuzz::require(platform::Profile(kFile).getString("Fuzz", "value", "") == value);
    }
    for (const auto& entry : std::filesystem::directory_iterator(kFolder.path()))
        std::filesystem::remove_all(entry.path());
    return 0;
}
