#pragma once
// The lock file that Linux terminal programs (minicom, screen, picocom and others) keep
// for a serial device they use: "LCK..ttyUSB0" in the lock folder, holding the owner's
// process id as ten columns of text. Honoured and created while a port is open, where the
// folder is writable; a lock left behind by a process that has ended is removed.

#include <filesystem>
#include <string>

#include "DeviceUsers.h"
#include "platform/Result.h"

namespace platform::comm {

class SerialLockFile {
public:
    static constexpr const char* kFolder = "/run/lock";

    // Takes the lock of `device`; fails with the program that holds it. Where the folder
    // is missing or not writable no lock is taken (an existing one is still honoured).
    static Result<SerialLockFile, DeviceUser> take(const std::string& device,
                                                   const std::filesystem::path& folder = kFolder);

    SerialLockFile(SerialLockFile&& other) noexcept;
    SerialLockFile& operator=(SerialLockFile&& other) noexcept;
    ~SerialLockFile();  // removes the file it created

    // The lock file of `device` in `folder`: "LCK.." and the device's name under /dev, with
    // "/" as "_" (links are followed first).
    static std::filesystem::path fileFor(const std::string& device, const std::filesystem::path& folder);
    // The lock file created, empty when none was.
    const std::filesystem::path& file() const { return file_; }

private:
    explicit SerialLockFile(std::filesystem::path file) : file_(std::move(file)) {}
    std::filesystem::path file_;
};

}  // namespace platform::comm
