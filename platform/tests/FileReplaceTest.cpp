// Files written whole or not at all, as the FRAM images are saved: a writer killed at any
// step and a write that fails leave the old file or the new one, never a mix, an empty
// file or a stray temporary.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <vector>

#include <gtest/gtest.h>

#include "platform/FileReplace.h"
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
        // The next save goes through whatever the killed writer left beside it.
        ASSERT_TRUE(replaceFileWhole(image(), after));
        EXPECT_EQ(read(), after);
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
    EXPECT_NE(intoMissingFolder.error().find("No such file or directory"), std::string::npos);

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

}  // namespace
}  // namespace platform::testing
