#include "TestWire.h"

#include "platform/WinApp.h"
#include "platform/comm/PortOpener.h"
#include "serial/PortTableProfile.h"

namespace serial::testing {

TestWire::TestWire(const platform::comm::VirtualWireOptions& options) {
    auto pair = platform::comm::makeVirtualWire(options);
    tool_ = std::move(pair.first);
    far_ = std::move(pair.second);
    toolEndView_ = tool_.get();
    platform::comm::registerScheme("test", [this](const std::string& rest) {
        using platform::comm::OpenErrorKind;
        using platform::comm::OpenResult;
        std::lock_guard lock(mutex_);
        if (rest != "wire") return OpenResult::failure(OpenErrorKind::DoesNotExist, "test:" + rest + " does not exist");
        if (!tool_) return OpenResult::failure(OpenErrorKind::InUse, "test:wire is in use by another line");
        return OpenResult::success(std::move(tool_));
    });
}

TestWire::~TestWire() { platform::comm::unregisterScheme("test"); }

bool TestWire::taken() const {
    std::lock_guard lock(mutex_);
    return tool_ == nullptr;
}

void TestWire::pointComAt(platform::WinApp& app, int comNumber) {
    app.writeProfileString(std::string(kPortTableSection), portTableKey(comNumber), kPortName);
}

}  // namespace serial::testing
