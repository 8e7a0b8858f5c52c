// The resource module: opened by file name, strings, templates, menus, accelerators and
// bitmaps by id; a missing string is empty with the debug warning.
#include "platform/Debug.h"
#include "platform/ResourceModule.h"
#include "platform/testing/HeadlessAppTest.h"

namespace platform::testing {
namespace {

// The error text has to contain the file name the loader could not open, so the caller's message
// says which module failed.
TEST(ResourceModuleTest, MissingModuleFailsWithTheLoadersReason) {
    std::string error;
    EXPECT_EQ(ResourceModule::open("NoSuchModule.dll", &error), nullptr);
    EXPECT_NE(error.find("NoSuchModule.dll"), std::string::npos);
}

// The system math library loads as a shared library but is not a resource module, so open returns
// null and gives its own reason.
TEST(ResourceModuleTest, ALibraryThatIsNoResourceModuleIsRefused) {
    std::string error;
    EXPECT_EQ(ResourceModule::open("libm.so.6", &error), nullptr);
    EXPECT_NE(error.find("not a resource module"), std::string::npos);
}

TEST(ResourceModuleTest, HandsOutResourcesById) {
    auto module = ResourceModule::open(TEST_RESOURCES);
    ASSERT_TRUE(module);
    EXPECT_EQ(module->string(100), "Value %i of %s");
    ASSERT_NE(module->dialog(500), nullptr);
    EXPECT_EQ(module->dialog(999), nullptr);
    ASSERT_NE(module->menu("TestMenu"), nullptr);
    ASSERT_NE(module->accelerators(144), nullptr);

    // Bitmap 113 is the 32 x 15 strip: (0,0) lies in the red left half and (16,14) is the first
    // column of the blue half, both as opaque ARGB.
    const Image strip = ResourceModule::decode(*module->bitmap(113));
    ASSERT_EQ(strip.width, 32);
    EXPECT_EQ(strip.at(0, 0), 0xFFFF0000u);
    EXPECT_EQ(strip.at(16, 14), 0xFF0000FFu);
    const Image pattern = ResourceModule::decode(*module->bitmap("PATTERN"));
    // In "a..a" the pixel at (1,0) is '.', which the palette lists without a colour, so it decodes
    // to 0.
    EXPECT_EQ(pattern.at(1, 0), 0u);  // transparent
    // Bitmap 114 uses a key that is not in its palette, so decoding returns an empty image, not a
    // partial one.
    EXPECT_TRUE(ResourceModule::decode(*module->bitmap(114)).empty());
}

TEST(ResourceModuleTest, MissingStringIsEmptyWithTheDebugWarning) {
    auto module = ResourceModule::open(TEST_RESOURCES);
    ASSERT_TRUE(module);
    DebugCapture capture;
    // Id 4242 is not in the test table, so the lookup returns empty and writes exactly one warning
    // line that names the id.
    EXPECT_EQ(module->string(4242), "");
    EXPECT_EQ(capture.lines(), std::vector<std::string>{"Warning: implicit LoadString(4242) failed\n"});
}

}  // namespace
}  // namespace platform::testing
