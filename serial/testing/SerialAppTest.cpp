#include "SerialAppTest.h"

#include "platform/ResourceModule.h"

namespace serial::testing {

SerialAppTest::SerialAppTest() : winApp_(std::make_unique<platform::WinApp>("zolvane")) {
    loadResources(TOSQUEL_MODULE);
}

std::string SerialAppTest::text(std::uint32_t id) { return platform::loadString(id); }

}  // namespace serial::testing
