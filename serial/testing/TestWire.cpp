#include "TestWire.h"

#include "platform/WinApp.h"
#include "platform/comm/PortOpener.h"
#include "serial/PortTableProfile.h"

namespace serial::testing {

TestWire::TestWire(const platform::comm::VirtualWireOptions& options) : options_(options) {
    plugNew();
    platform::comm::registerScheme("test", [this](const std::string& rest) -> platform::comm::OpenResult {
        using platform::comm::OpenErrorKind;
        std::lock_guard lock(mutex_);
        if (rest != "wire") return openFailure(OpenErrorKind::DoesNotExist, "test:" + rest + " does not exist");
        if (!tool_) return openFailure(OpenErrorKind::InUse, "test:wire is in use by another line");
        return std::move(tool_);
    });
}

TestWire::~TestWire() { platform::comm::unregisterScheme("test"); }

void TestWire::plugNew() {
    auto pair = platform::comm::makeVirtualWire(options_);
    std::lock_guard lock(mutex_);
    tool_ = std::move(pair.first);
    far_ = std::move(pair.second);
    toolEndView_ = tool_.get();
}

bool TestWire::taken() const {
    std::lock_guard lock(mutex_);
    return tool_ == nullptr;
}

void TestWire::pointComAt(platform::WinApp& app, int comNumber) {
    app.writeProfileString(std::string(kPortTableSection), portTableKey(comNumber), kPortName);
}

}  // namespace serial::testing
