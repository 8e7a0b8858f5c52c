// A serial device that another program uses: a reader without a lock (a terminal program,
// a cat) and the lock files of Linux terminal programs are both honoured, the port message
// names the program and its process id, and the port keeps a lock file of its own while
// it is open.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include <sys/stat.h>

#include "PortTestSupport.h"
#include "PtyMaster.h"
#include "platform/comm/DeviceUsers.h"
#include "platform/comm/SerialLockFile.h"
#include "platform/comm/TermiosPort.h"
#include "platform/testing/TempFolder.h"

namespace platform::comm {
namespace {

std::string readText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::string inUseText(int pid) { return programName(pid) + " (process " + std::to_string(pid) + ")"; }

TEST(PortInUseTest, AProgramReadingTheDeviceIsNamedAndThePortRefused) {
    test::PtyMaster master;
    test::OtherProgram reader(master.slavePath(), master.fd());
    ASSERT_EQ(otherUsersOf(master.slavePath()), (std::vector<DeviceUser>{{programName(reader.pid()), reader.pid()}}));
    const OpenResult port = TermiosPort::open(master.slavePath());
    ASSERT_FALSE(port);
    EXPECT_EQ(port.error().kind, OpenErrorKind::InUse);
    EXPECT_EQ(port.error().message, "device " + master.slavePath() + " is in use by " + inUseText(reader.pid()));

    reader.end();
    EXPECT_TRUE(TermiosPort::open(master.slavePath()));
}

// The program that serves a pseudo-terminal holds its master side: it is the device.
TEST(PortInUseTest, TheServerOfAPseudoTerminalIsNoOtherUser) {
    test::PtyMaster master;
    EXPECT_TRUE(otherUsersOf(master.slavePath()).empty());
    EXPECT_TRUE(TermiosPort::open(master.slavePath()));
}

TEST(PortInUseTest, LockFilesAreHonouredCreatedAndRemoved) {
    test::PtyMaster master;
    EXPECT_EQ(SerialLockFile::fileFor(master.slavePath(), SerialLockFile::kFolder).parent_path(), "/run/lock");
    const platform::testing::TempFolder folder{"zolvane-port-test"};
    const auto lockFile = SerialLockFile::fileFor(master.slavePath(), folder.path());
    EXPECT_EQ(lockFile.filename().string().rfind("LCK..pts_", 0), 0u) << lockFile;

    {
        // Open: the lock file holds this process's id, as terminal programs write it.
        const OpenResult port = TermiosPort::open(master.slavePath(), folder.path());
        ASSERT_TRUE(port) << port.error().message;
        char expected[16];
        std::snprintf(expected, sizeof expected, "%10d\n", static_cast<int>(::getpid()));
        EXPECT_EQ(readText(lockFile), expected);
    }
    EXPECT_FALSE(std::filesystem::exists(lockFile)) << "removed when the port closes";

    // Another program's lock: refused, with its name, its process id and the lock file.
    test::OtherProgram holder("");
    std::ofstream(lockFile) << "      " << holder.pid() << "\n";
    const OpenResult refused = TermiosPort::open(master.slavePath(), folder.path());
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().message, "device " + master.slavePath() + " is in use by " + inUseText(holder.pid()) +
                                           ", which holds its lock file " + lockFile.string());

    // The same lock left behind by a program that has ended is taken over.
    holder.end();
    {
        const OpenResult port = TermiosPort::open(master.slavePath(), folder.path());
        ASSERT_TRUE(port) << port.error().message;
    }
    EXPECT_FALSE(std::filesystem::exists(lockFile));
}

// What anyone may leave in the lock folder in place of a lock: never a hang, never an
// abort, never removed by us; the port is refused with a message that names the file.
struct ForeignLock {
    const char* name;
    void (*make)(const std::filesystem::path& file);
    const char* problem;
};

TEST(PortInUseTest, ALockFileThatIsNoLockRefusesThePortNamingTheFile) {
    const ForeignLock cases[] = {
        {"fifo", [](const auto& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0); },
         "is a FIFO (named pipe), not a lock file"},
        {"folder", [](const auto& f) { std::filesystem::create_directory(f); }, "is a folder, not a lock file"},
        {"link", [](const auto& f) { std::filesystem::create_symlink("/proc/self/status", f); },
         "is a symbolic link, not a lock file"},
        {"empty", [](const auto& f) { std::ofstream{f}; }, "is empty, where a lock holds the process id of its owner"},
        {"foreign", [](const auto& f) { std::ofstream(f) << "locked by the night shift\n"; },
         "holds no process id, so it is not a lock of the terminal programs"},
        {"process 0", [](const auto& f) { std::ofstream(f) << "         0\n"; },
         "holds no process id, so it is not a lock of the terminal programs"},
    };
    test::PtyMaster master;
    for (const ForeignLock& c : cases) {
        SCOPED_TRACE(c.name);
        const platform::testing::TempFolder folder{"zolvane-port-test"};
        const auto lockFile = SerialLockFile::fileFor(master.slavePath(), folder.path());
        c.make(lockFile);
        const auto before = std::filesystem::symlink_status(lockFile).type();
        const OpenResult port = TermiosPort::open(master.slavePath(), folder.path());
        ASSERT_FALSE(port);
        EXPECT_EQ(port.error().kind, OpenErrorKind::InUse);
        EXPECT_EQ(port.error().message, "device " + master.slavePath() + " cannot be locked: its lock file " +
                                            lockFile.string() + " " + c.problem +
                                            "; if no program uses the port, remove that file");
        EXPECT_EQ(std::filesystem::symlink_status(lockFile).type(), before);
        // Once it is removed the port opens.
        std::filesystem::remove(lockFile);
        EXPECT_TRUE(TermiosPort::open(master.slavePath(), folder.path()));
    }
}

TEST(PortInUseTest, NoLockIsTakenWhereTheFolderCannotBeWritten) {
    test::PtyMaster master;
    const auto lock = SerialLockFile::take(master.slavePath(), "/proc/no-lock-folder");
    ASSERT_TRUE(lock);
    EXPECT_TRUE(lock->file().empty());
}

}  // namespace
}  // namespace platform::comm
