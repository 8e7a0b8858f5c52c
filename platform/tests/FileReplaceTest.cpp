// Files written whole or not at all, as the FRAM images are saved: a writer killed at any
// step and a write that fails leave the old file or the new one, never a mix, an empty
// file or a stray temporary; and only a regular file is ever replaced or read.

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "platform/FileReplace.h"
#include "platform/FileRule.h"
#include "platform/testing/HeadlessAppTest.h"
#include "platform/testing/KilledWriter.h"

namespace platform::testing {
namespace {

class FileReplaceTest : public HeadlessAppTest {
protected:
    std::filesystem::path image() const { return tempDir() / "fram.bin"; }

    static std::vector<std::uint8_t> bytes(std::size_t size, std::uint8_t first) {
        std::vector<std::uint8_t> result(size);
        for (std::size_t i = 0; i < size; ++i) result[i] = static_cast<std::uint8_t>(first + i * 7);
        return result;
    }
    std::vector<std::uint8_t> read() const {
        std::ifstream in(image(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    std::vector<std::filesystem::path> folderEntries() const {
        std::vector<std::filesystem::path> entries;
        for (const auto& entry : std::filesystem::directory_iterator(tempDir())) entries.push_back(entry.path());
        return entries;
    }
};

TEST_F(FileReplaceTest, AWriterKilledAtAnyStepLeavesTheOldOrTheNewImage) {
    const auto before = bytes(2048, 1);
    const auto after = bytes(512, 9);
    for (const char* stopAt : {"temporary written", "temporary closed", "renamed"}) {
        SCOPED_TRACE(stopAt);
        ASSERT_TRUE(replaceFileWhole(image(), before));
        ASSERT_TRUE(killWriterAtStep(stopAt, [&] { (void)replaceFileWhole(image(), after); }));
        const auto found = read();
        EXPECT_TRUE(found == before || found == after) << found.size() << " bytes";
        // The next save goes through whatever the killed writer left beside it, and
        // removes it.
        ASSERT_TRUE(replaceFileWhole(image(), after));
        EXPECT_EQ(read(), after);
        EXPECT_EQ(folderEntries(), std::vector<std::filesystem::path>{image()});
    }
}

TEST_F(FileReplaceTest, AFailedWriteKeepsTheOldFileAndLeavesNoTemporary) {
    const auto before = bytes(512, 3);
    ASSERT_TRUE(replaceFileWhole(image(), before));
    const auto folderAsTarget = tempDir() / "folder";
    std::filesystem::create_directory(folderAsTarget);

    const auto intoFolder = replaceFileWhole(folderAsTarget, bytes(16, 0));
    ASSERT_FALSE(intoFolder);
    EXPECT_EQ(intoFolder.error().rfind("cannot write " + folderAsTarget.string() + ": ", 0), 0u) << intoFolder.error();
    const auto intoMissingFolder = replaceFileWhole(tempDir() / "missing" / "fram.bin", bytes(16, 0));
    ASSERT_FALSE(intoMissingFolder);
    EXPECT_EQ(intoMissingFolder.error(), "cannot write " + (tempDir() / "missing" / "fram.bin").string() +
                                             ": the folder " + (tempDir() / "missing").string() + " does not exist");

    EXPECT_EQ(read(), before);
    auto entries = folderEntries();
    std::sort(entries.begin(), entries.end());
    EXPECT_EQ(entries, (std::vector<std::filesystem::path>{folderAsTarget, image()}));
}

TEST_F(FileReplaceTest, TheReplacedFileKeepsItsPermissionsUnlessOthersAreAsked) {
    const auto mode = [this] {
        struct stat st {};
        ::stat(image().c_str(), &st);
        return st.st_mode & 07777;
    };
    ASSERT_TRUE(replaceFileWhole(image(), bytes(4, 0)));
    EXPECT_EQ(mode(), 0644u);
    ::chmod(image().c_str(), 0600);
    ASSERT_TRUE(replaceFileWhole(image(), bytes(4, 1)));
    EXPECT_EQ(mode(), 0600u);
    ASSERT_TRUE(replaceFileWhole(image(), bytes(4, 2), 0640));
    EXPECT_EQ(mode(), 0640u);
}

struct RefusedTarget {
    const char* name;
    void (*make)(const std::filesystem::path& file);
    const char* reason;
};

// What is not a regular file is never replaced by one, also for root (who may write
// anything): the folder entry stays what it was and the error names the file and why.
TEST_F(FileReplaceTest, OnlyARegularFileIsReplacedAndAReadOnlyOneIsRefused) {
    const RefusedTarget cases[] = {
        {"folder", [](const auto& f) { std::filesystem::create_directory(f); }, "it is a folder, not a regular file"},
        {"fifo", [](const auto& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0); },
         "it is a FIFO (named pipe), not a regular file"},
        // A node like the system's null device, made here rather than touching /dev.
        {"device", [](const auto& f) { ASSERT_EQ(::mknod(f.c_str(), S_IFCHR | 0666, makedev(1, 3)), 0); },
         "it is a device, not a regular file"},
        {"link to a FIFO",
         [](const auto& f) {
             ASSERT_EQ(::mkfifo((f.string() + ".target").c_str(), 0644), 0);
             std::filesystem::create_symlink(f.filename().string() + ".target", f);
         },
         "it is a FIFO (named pipe), not a regular file"},
        {"read-only",
         [](const auto& f) {
             std::ofstream(f) << "kept";
             ::chmod(f.c_str(), 0444);
         },
         "the file is read-only"},
    };
    for (const RefusedTarget& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = tempDir() / c.name;
        c.make(file);
        const auto before = std::filesystem::symlink_status(file).type();
        const auto written = replaceFileWhole(file, bytes(512, 0));
        ASSERT_FALSE(written);
        EXPECT_EQ(written.error(), "cannot write " + file.string() + ": " + c.reason);
        EXPECT_EQ(std::filesystem::symlink_status(file).type(), before);
        EXPECT_FALSE(FileReplacement::begin(file));
    }
    std::ifstream kept(tempDir() / "read-only");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "kept");
}

TEST_F(FileReplaceTest, ALinkIsFollowedAndItsTargetWritten) {
    std::filesystem::create_directory(tempDir() / "images");
    std::filesystem::create_symlink("images/fram.bin", image());
    ASSERT_TRUE(replaceFileWhole(image(), bytes(512, 4)));
    EXPECT_TRUE(std::filesystem::is_symlink(image()));
    EXPECT_EQ(read(), bytes(512, 4));
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(tempDir() / "images" / "fram.bin")));
}

// Only our own leftovers go: a file of the same look whose writer still lives, and
// anyone else's hidden files, stay.
TEST_F(FileReplaceTest, TheNextWriteRemovesOnlyTemporariesOfEndedWriters) {
    const auto dead = tempDir() / ".trace.txt.zolvane-999999999-AbC123";
    const auto live = tempDir() / (".trace.txt.zolvane-" + std::to_string(::getppid()) + "-XyZ789");
    const auto foreign = tempDir() / ".fram.bin.AbC123";
    for (const auto& file : {dead, live, foreign}) std::ofstream(file) << "x";
    ASSERT_TRUE(replaceFileWhole(image(), bytes(16, 0)));
    EXPECT_FALSE(std::filesystem::exists(dead));
    EXPECT_TRUE(std::filesystem::exists(live));
    EXPECT_TRUE(std::filesystem::exists(foreign));
}

// A disk that fills while a trace grows: the write fails with the reason, the commit
// refuses, and the file that was there stays. The file size limit stands in for the
// full disk, in a child process so the test's own files are not limited.
TEST_F(FileReplaceTest, AFullDiskDuringAPiecewiseWriteIsReportedAndKeepsTheOldFile) {
    ASSERT_TRUE(replaceFileWhole(image(), bytes(64, 1)));
    const pid_t child = ::fork();
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        const int result = [this] {
            auto replacement = FileReplacement::begin(image());
            if (!replacement) return 10;
            bool appendFailed = false;
            for (int i = 0; i < 10 && !appendFailed; ++i) appendFailed = !replacement->append(bytes(1000, 0));
            const auto committed = replacement->commit();
            const bool named = !committed && committed.error().find("File too large") != std::string::npos &&
                               committed.error().rfind("cannot write " + image().string(), 0) == 0;
            return appendFailed && named ? 0 : 11;
        }();
        ::_exit(result);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(read(), bytes(64, 1));
    EXPECT_EQ(folderEntries(), std::vector<std::filesystem::path>{image()});
}

TEST_F(FileReplaceTest, ReadingRefusesWhatIsNotARegularFileWithoutWaiting) {
    const auto fifo = tempDir() / "image.fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    const auto fromFifo = readRegularFile(fifo);
    ASSERT_FALSE(fromFifo);
    EXPECT_EQ(fromFifo.error(), "cannot read " + fifo.string() + ": it is a FIFO (named pipe), not a regular file");
    EXPECT_FALSE(readRegularFile(tempDir()));
    const auto missing = readRegularFile(tempDir() / "none");
    ASSERT_TRUE(missing);
    EXPECT_FALSE(missing->has_value());
}

}  // namespace
}  // namespace platform::testing
