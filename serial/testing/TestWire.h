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
    // Lays a new wire, for a test that opens the port again after the line that had it
    // closed it: the next open gets the new tool end, farEnd() is the new far end.
    void renew();
    // The tool end while the port that opened it has it open (line errors are injected here).
    platform::comm::VirtualWireEnd& toolEnd() { return *toolEndView_; }
    bool taken() const;

    // Points the profile's COM<n> at "test:wire".
    static void pointComAt(platform::WinApp& app, int comNumber = 1);

private:
    platform::comm::VirtualWireOptions options_;
    mutable std::mutex mutex_;
    std::unique_ptr<platform::comm::VirtualWireEnd> far_;
    std::unique_ptr<platform::comm::VirtualWireEnd> tool_;
    platform::comm::VirtualWireEnd* toolEndView_;
};

}  // namespace serial::testing
