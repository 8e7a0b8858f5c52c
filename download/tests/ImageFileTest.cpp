// The firmware image files as the downloads read them: lines exactly as stored, and what
// is not a text file of a regular file refused before a byte is sent.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "download/ImageFile.h"
#include "platform/testing/TempFolder.h"

namespace download {
namespace {

class ImageFileTest : public ::testing::Test {
protected:
    std::filesystem::path write(const std::string& name, const std::string& content) const {
        std::ofstream(dir_.path() / name, std::ios::binary) << content;
        return dir_.path() / name;
    }

    platform::testing::TempFolder dir_{"zolvane-image-test"};
};

TEST_F(ImageFileTest, LinesComeAsStoredAndAStrayByteIsSentLikeAnyOther) {
    std::string text = "S00600004844521B\r\n";
    for (int i = 0; i < 20; ++i) text += "S1130000285F245F2212226A000424290008237C2A\r\n";
    text += std::string("S9030000FC\0\n", 12);
    ImageFile file;
    ASSERT_TRUE(file.open(write("image.hex", text).string()));
    EXPECT_EQ(file.length(), static_cast<std::int32_t>(text.size()));
    const auto first = file.readLine(128);
    EXPECT_EQ(std::string(first.begin(), first.end()), "S00600004844521B\r\n");
}

TEST_F(ImageFileTest, WhatIsNotATextFileOrNotAFileIsRefusedWithTheReason) {
    std::mt19937 random(7);
    std::string noise(3000, '\0');
    for (char& c : noise) c = static_cast<char>(random());
    const auto binary = write("random.bin", noise);
    const auto fifo = dir_.path() / "image.fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);

    ImageFile file;
    const auto fromBinary = file.open(binary.string());
    ASSERT_FALSE(fromBinary);
    EXPECT_EQ(fromBinary.error().rfind(binary.string() + " is not a text file (", 0), 0u) << fromBinary.error();
    EXPECT_TRUE(
        fromBinary.error().ends_with(" of its 3000 bytes are not text): a firmware image is a text file of "
                                     "records"))
        << fromBinary.error();
    // A FIFO without a writer would block the open: it is refused at once.
    const auto fromFifo = file.open(fifo.string());
    ASSERT_FALSE(fromFifo);
    EXPECT_EQ(fromFifo.error(), "cannot read " + fifo.string() + ": it is a FIFO (named pipe), not a regular file");
    const auto missing = file.open((dir_.path() / "none.hex").string());
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error(), "cannot read " + (dir_.path() / "none.hex").string() + ": No such file or directory");
    EXPECT_FALSE(file.isOpen());
}

}  // namespace
}  // namespace download
