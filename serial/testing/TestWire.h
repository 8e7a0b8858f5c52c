#pragma once
// A virtual wire whose tool end the serial port opens by name: the scheme "test" is
// registered while the object lives, and "test:wire" hands out the tool end once (a
// second opener is refused as the port being in use). The far end stays with the test,
// which writes what a device would send, or lets a simulated device serve it.

#include <memory>
#include <mutex>
#include <string>

#include "platform/comm/VirtualWire.h"

namespace platform {
class WinApp;
}

namespace serial::testing {

class TestWire {
public:
    static constexpr const char* kPortName = "test:wire";

    explicit TestWire(const platform::comm::VirtualWireOptions& options = {});
    ~TestWire();
    TestWire(const TestWire&) = delete;
    TestWire& operator=(const TestWire&) = delete;

    platform::comm::VirtualWireEnd& farEnd() { return *far_; }
    // The tool end while the port that opened it has it open (line errors are injected here).
    platform::comm::VirtualWireEnd& toolEnd() { return *toolEndView_; }
    bool taken() const;
    // A new wire in place of one that was unplugged or whose tool end was handed out and
    // closed: the port exists again, the next opener gets the new tool end and farEnd()
    // is the new far end. Only while no port holds the old tool end and nothing serves
    // the old far end.
    void plugNew();

    // Points the profile's COM<n> at "test:wire".
    static void pointComAt(platform::WinApp& app, int comNumber = 1);

private:
    const platform::comm::VirtualWireOptions options_;
    mutable std::mutex mutex_;
    std::unique_ptr<platform::comm::VirtualWireEnd> far_;
    std::unique_ptr<platform::comm::VirtualWireEnd> tool_;
    platform::comm::VirtualWireEnd* toolEndView_;
};

}  // namespace serial::testing
