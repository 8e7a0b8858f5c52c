#pragma once
// The fixture of the download window tests: the headless application with the program's
// language module and profile, a stand-in for the main frame that records its idle flag,
// simulated boot devices serving the far end of the line COM1 leads to (on a server
// thread, as jukebox-sim serves them), a device that records every byte the tool sent,
// and image files written into the test's folder.

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "download/testing/HexImage.h"
#include "functions/FunctionHost.h"
#include "platform/Window.h"
#include "serial/testing/SerialAppTest.h"
#include "serial/testing/TestWire.h"
#include "sim/LineDevice.h"
#include "sim/LineServer.h"
#include "sim/SimulatedLine.h"

namespace download::testing {

using Bytes = std::vector<std::uint8_t>;

// The main frame as the download windows see it: their parent, told of the idle flag.
class FrameStandIn final : public platform::Window, public functions::FunctionHost {
public:
    bool create();
    void SetIdle(int flag) override { idleFlags.push_back(flag); }
    std::vector<int> idleFlags;
};

// Hears everything the tool sends and never answers.
class Recorder final : public sim::LineDevice {
public:
    sim::TransmissionPlan hear(std::span<const std::uint8_t> bytes) override;
    Bytes heard;  // read through the line's inspect()
};

class DownloadWindowTest : public serial::testing::SerialAppTest {
protected:
    DownloadWindowTest();
    ~DownloadWindowTest() override;

    // Puts a device described as jukebox-sim takes it on the line; before serve().
    void addDevice(const std::string& description);
    template <class Device>
    Device& addDevice(std::unique_ptr<Device> device) {
        return line.add(std::move(device));
    }
    // Starts answering on the far end of the line, with the fixture's devices or `devices`
    // (which must outlive the serving).
    void serve();
    void serve(sim::SimulatedLine& devices);
    // Stops answering and waits for the server's thread.
    void stopServing();

    // Writes an image file into the test's folder; its path.
    std::string writeImage(const std::string& name, const std::string& content);
    static Bytes fileBytes(const std::string& path);

    // Opens the download window as the frame's command does.
    template <class Download>
    void open(std::uint8_t address = 0xBF, int family = 0) {
        (new Download)->Create(frame.handle(), address, family);
    }
    bool functionRuns() const { return !frame.children().empty(); }
    // Runs the loop until the download window has ended.
    void runToEnd() {
        pumpUntil([this] { return !functionRuns(); });
    }
    // The download window (the frame's only child), or null.
    platform::Window* function() const;

    Bytes recorded();
    std::vector<std::string> boxTexts() const;

    serial::testing::TestWire wire;
    sim::SimulatedLine line;
    FrameStandIn frame;
    Recorder* recorder = nullptr;

private:
    std::unique_ptr<sim::LineServer> server_;
};

}  // namespace download::testing
