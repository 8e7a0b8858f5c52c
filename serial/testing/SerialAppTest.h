#pragma once
// The headless application of the port and line tests: the test fixture of the window
// layer, the program's language module, and an application object whose profile the
// serial port reads.

#include <memory>

#include "platform/WinApp.h"
#include "platform/testing/HeadlessAppTest.h"

namespace serial::testing {

class SerialAppTest : public platform::testing::HeadlessAppTest {
protected:
    SerialAppTest();

    // The profile as the program reads it (writes go to the file as well).
    platform::WinApp& winApp() { return *winApp_; }
    // The text of a string of the language module.
    static std::string text(std::uint32_t id);

private:
    std::unique_ptr<platform::WinApp> winApp_;
};

}  // namespace serial::testing
