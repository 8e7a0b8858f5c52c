#include "DownloadWindowTest.h"

#include <cstdio>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "platform/Application.h"
#include "sim/DeviceFactory.h"

namespace download::testing {

bool FrameStandIn::create() {
    platform::WindowParams params;
    params.text = "frame";
    return createWindow(params);
}

// Appends every byte heard and returns an empty plan, so the recorder never answers.
sim::TransmissionPlan Recorder::hear(std::span<const std::uint8_t> bytes) {
    heard.insert(heard.end(), bytes.begin(), bytes.end());
    return {};
}

DownloadWindowTest::DownloadWindowTest() {
    serial::testing::TestWire::pointComAt(winApp(), 1);
    EXPECT_TRUE(frame.create());
    // The line owns the recorder; this pointer stays valid only as long as the line does.
    recorder = &line.add(std::make_unique<Recorder>());
}

DownloadWindowTest::~DownloadWindowTest() {
    frame.destroyWindow();  // ends a download still running, its line with it
    stopServing();
}

void DownloadWindowTest::addDevice(const std::string& description) {
    auto device = sim::makeDevice(description);
    ASSERT_TRUE(device) << device.error();
    line.add(std::move(device).value());
}

void DownloadWindowTest::serve() { serve(line); }

void DownloadWindowTest::serve(sim::SimulatedLine& devices) {
    // Stops the previous server first, so only one server answers the far end at a time.
    stopServing();
    server_ = std::make_unique<sim::LineServer>(wire.farEnd(), devices);
}

void DownloadWindowTest::stopServing() { server_.reset(); }

std::string DownloadWindowTest::writeImage(const std::string& name, const std::string& content) {
    const std::string path = (tempDir() / name).string();
    std::ofstream(path, std::ios::binary) << content;
    return path;
}

Bytes DownloadWindowTest::fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

platform::Window* DownloadWindowTest::function() const {
    if (frame.children().empty()) return nullptr;
    return platform::Application::current().find(frame.children().front());
}

Bytes DownloadWindowTest::recorded() {
    // Copies heard inside the line's inspect(), since the server's thread adds to it while
    // serving.
    return line.inspect([this] { return recorder->heard; });
}

std::vector<std::string> DownloadWindowTest::boxTexts() const {
    std::vector<std::string> texts;
    for (const auto& box : shell.boxes()) texts.push_back(box.text);
    return texts;
}

}  // namespace download::testing
