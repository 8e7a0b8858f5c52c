// The module as the program loads it: one exported entry point of the expected format,
// nothing else visible.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>

#include "ResourceModule.h"

namespace tosquel::test {
namespace {

TEST(ResourceModuleFile, IsNamedAsTheProgramLooksForIt) {
    const std::string path = TOSQUEL_MODULE_PATH;
    EXPECT_EQ(path.substr(path.rfind('/') + 1), "Tosquel.dll");
}

TEST(ResourceModuleFile, ExportsTheTableOfTheCurrentFormat) {
    const auto& module = ResourceModule::instance();
    EXPECT_EQ(module.table().formatVersion, kResourceFormatVersion);
    EXPECT_GT(module.table().stringCount, 0u);
    EXPECT_GT(module.table().dialogCount, 0u);
    EXPECT_EQ(module.table().menuCount, 1u);
    EXPECT_EQ(module.table().accelTableCount, 1u);
}

// The module's own functions stay hidden, so they never clash with the program's.
TEST(ResourceModuleFile, HidesEverythingButTheTable) {
    void* handle = ResourceModule::instance().handle();
    EXPECT_NE(dlsym(handle, "zolvane_resource_table"), nullptr);
    EXPECT_EQ(dlsym(handle, "_ZN7tosquel12shellStringsEv"), nullptr);
    EXPECT_EQ(dlsym(handle, "_ZN7tosquel8mainMenuEv"), nullptr);
}

TEST(ResourceModuleFile, GivesTheSameTableOnEveryCall) {
    void* handle = ResourceModule::instance().handle();
    using TableFunction = const ResourceTable* (*)();
    auto* function = reinterpret_cast<TableFunction>(dlsym(handle, "zolvane_resource_table"));
    ASSERT_NE(function, nullptr);
    EXPECT_EQ(function(), &ResourceModule::instance().table());
}

}  // namespace
}  // namespace tosquel::test
