// Install and Uninstall of the Linux host on a list file in a folder made by the test.

#include "linux/LinuxHost.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace quillet {
namespace {

namespace fs = std::filesystem;

class LibraryPathListTest : public testing::Test {
protected:
    // Puts the list file under the test's temporary folder, in etc/quillet, which does not exist
    // until a test writes it.
    LibraryPathListTest() { list = folder_.path() / "etc" / "quillet" / "library-path"; }

    // Each call builds a fresh host on the same list, with a clock fixed at 0; the library file
    // decides which folder is installed or removed.
    LinuxHost host(const std::string& libraryFile = "/opt/quillet/lib/libQuillet.so") {
        LinuxHostSettings settings{folder_.path() / "sys", folder_.path() / "dev", list, libraryFile};
        return LinuxHost(settings, kernelSgDriver(), [] { return std::uint64_t{0}; });
    }

    void writeList(const std::string& text) {
        fs::create_directories(list.parent_path());
        std::ofstream(list, std::ios::binary) << text;
    }

    std::string readList() const {
        std::ifstream in(list, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    fs::path list;

private:
    TempFolder folder_{"quillet-list"};
};

TEST_F(LibraryPathListTest, InstallAppendsTheLibraryFolder) {
    struct Case {
        std::string library, before, after;
    };
    // The expectations: the library's folder is appended after a ":" unless the text already ends
    // with one, and a trailing newline is kept. An equal entry already in the list does not stop
    // the append, "$HOME/lib" is kept as written, and a library at the root installs "/".
    for (const auto& c :
         {Case{"/opt/quillet/lib/libQuillet.so", "/usr/lib\n", "/usr/lib:/opt/quillet/lib\n"},
          Case{"/opt/quillet/lib/libQuillet.so", "/usr/lib:", "/usr/lib:/opt/quillet/lib"},
          Case{"/opt/quillet/lib/libQuillet.so", "", "/opt/quillet/lib"},
          Case{"/opt/quillet/lib/libQuillet.so", "/opt/quillet/lib\n", "/opt/quillet/lib:/opt/quillet/lib\n"},
          Case{"/opt/quillet/lib/libQuillet.so", "$HOME/lib\n", "$HOME/lib:/opt/quillet/lib\n"},
          Case{"/libQuillet.so", "/usr/lib\n", "/usr/lib:/\n"}}) {
        writeList(c.before);
        EXPECT_TRUE(host(c.library).install()) << c.before;
        EXPECT_EQ(readList(), c.after) << c.before;
    }
}

TEST_F(LibraryPathListTest, UninstallRemovesOnlyTheFirstEqualEntry) {
    struct Case {
        std::string before, after;
    };
    // Only whole entries match, so "/opt/quillet/lib2" stays. One separator goes with the removed
    // entry, and removing the sole entry leaves just the newline.
    for (const auto& c : {Case{"/a:/opt/quillet/lib:/b\n", "/a:/b\n"}, Case{"/opt/quillet/lib:/b", "/b"},
                          Case{"/a:/opt/quillet/lib\n", "/a\n"}, Case{"/opt/quillet/lib\n", "\n"},
                          Case{"/a:/opt/quillet/lib2:/opt/quillet/lib", "/a:/opt/quillet/lib2"},
                          Case{"/a:/opt/quillet/lib2\n", "/a:/opt/quillet/lib2\n"},
                          Case{"/opt/quillet/lib:/opt/quillet/lib\n", "/opt/quillet/lib\n"}}) {
        writeList(c.before);
        EXPECT_TRUE(host().uninstall()) << c.before;
        EXPECT_EQ(readList(), c.after) << c.before;
    }
}

TEST_F(LibraryPathListTest, AMissingListIsCreatedByInstallAndLeftAloneByUninstall) {
    // Uninstall from a missing list succeeds without creating the file.
    EXPECT_TRUE(host().uninstall());
    EXPECT_FALSE(fs::exists(list));
    EXPECT_TRUE(host().install());
    // A newly created list ends with a newline and gets mode 0644.
    EXPECT_EQ(readList(), "/opt/quillet/lib\n");
    EXPECT_EQ(fs::status(list).permissions(), fs::perms(0644));
}

// Install followed by uninstall must give back the same text and keep mode 0640.
TEST_F(LibraryPathListTest, RewriteKeepsTheFilesMode) {
    writeList("/usr/lib\n");
    fs::permissions(list, fs::perms(0640));
    EXPECT_TRUE(host().install());
    EXPECT_TRUE(host().uninstall());
    EXPECT_EQ(readList(), "/usr/lib\n");
    EXPECT_EQ(fs::status(list).permissions(), fs::perms(0640));
}

TEST_F(LibraryPathListTest, FailuresWriteNothing) {
    writeList("/usr/lib\n");
    // "libQuillet.so" has no parent folder to install.
    EXPECT_FALSE(host("libQuillet.so").install()) << "a library file name without a folder";
    EXPECT_FALSE(host("").uninstall()) << "no library file name";
    fs::remove(list);
    fs::create_directories(list);  // the list's name is taken by a folder
    testing::internal::CaptureStderr();
    EXPECT_FALSE(host().install());
    // The failure is expected on stderr with the library's prefix.
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Quillet: "), std::string::npos);
    EXPECT_TRUE(fs::is_directory(list));
    EXPECT_EQ(std::distance(fs::directory_iterator(list.parent_path()), fs::directory_iterator()), 1)
        << "no temporary file is left behind";
}

}  // namespace
}  // namespace quillet
