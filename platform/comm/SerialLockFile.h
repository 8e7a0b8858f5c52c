#pragma once
// The lock file that Linux terminal programs (minicom, screen, picocom and others) keep
// for a serial device they use: "LCK..ttyUSB0" in the lock folder, holding the owner's
// process id as ten columns of text. Honoured and created while a port is open, where the
// folder is writable; a lock left behind by a process that has ended is removed.
//
// Any local user can create files in the lock folder, so what is found there is checked
// before it is believed: it is opened without following links and without waiting (a
// FIFO never hangs the program), and only a regular file holding a process id counts as
// a lock. Anything else (a FIFO, a folder, a link, an empty file, other text) refuses the
// port with a message that names the file, and is never removed by us.

#include <filesystem>
#include <optional>
#include <string>

#include "DeviceUsers.h"
#include "platform/Result.h"

namespace platform::comm {

// Why a device's lock could not be taken.
struct LockRefusal {
    // The program whose lock it is, when the file names one that runs.
    std::optional<DeviceUser> holder;
    // Otherwise what is wrong with the lock file, naming it ("its lock file /run/lock/LCK..ttyS0
    // is a FIFO (named pipe), not a lock file; ...").
    std::string problem;
};

class SerialLockFile {
public:
    static constexpr const char* kFolder = "/run/lock";

    // Takes the lock of `device` in `folder`. Where the folder is missing or not writable
    // no lock is taken (an existing one is still honoured).
    static Result<SerialLockFile, LockRefusal> take(const std::string& device,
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
