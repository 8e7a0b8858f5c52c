/*
 * Implements the "sim:" port scheme. openSimulatedPort splits the description on '+' and takes out
 * a "paced" part. It then makes each remaining part through makeDevice and puts the devices on a
 * SimulatedLine. A LineServer serves that line on the devices' end of a virtual wire. The returned
 * SimulatedPort hands every CommPort call to the tool's end and owns the wire, the line and the
 * server. registerSimScheme routes "sim:..." port names here.
 */
#include "sim/SimulatedPort.h"

#include <algorithm>
#include <vector>

#include "platform/comm/PortOpener.h"
#include "platform/comm/VirtualWire.h"
#include "sim/DeviceFactory.h"
#include "sim/LineServer.h"
#include "sim/SimulatedLine.h"

namespace sim {
namespace {

using platform::comm::CommPort;

// The tool's end of a virtual wire whose other end the simulated line serves. Owns the
// whole arrangement; the server stops before the line and the wire go.
class SimulatedPort final : public CommPort {
public:
    // Members are built in declaration order, wire_, line_, server_, so the server starts on both
    // once they exist; destroyed in reverse, it stops before either goes.
    SimulatedPort(platform::comm::VirtualWirePair wire, std::unique_ptr<SimulatedLine> line)
        : wire_(std::move(wire)), line_(std::move(line)), server_(*wire_.second, *line_) {}

    // The devices' end runs at the speed and framing the tool set, as a device must to be
    // understood at all; the tool's flow control stays the tool's.
    platform::Result<void> configure(const platform::comm::LineSettings& s) override {
        // The devices' end is configured only when the tool's end accepted the settings; its own
        // result is dropped and the tool sees only the result of its end.
        auto configured = wire_.first->configure(s);
        if (configured) {
            platform::comm::LineSettings devices = s;
            // A copy for the devices' end with XON/XOFF output off; the tool's end keeps the
            // setting it asked for.
            devices.xonXoffOutput = false;
            (void)wire_.second->configure(devices);
        }
        return configured;
    }
    bool setDtr(bool on) override { return wire_.first->setDtr(on); }
    bool setRts(bool on) override { return wire_.first->setRts(on); }
    platform::comm::WaitResult waitReceive(std::chrono::milliseconds bound) override {
        return wire_.first->waitReceive(bound);
    }
    void wake() override { wire_.first->wake(); }
    std::size_t bytesWaiting() override { return wire_.first->bytesWaiting(); }
    std::size_t read(std::span<std::uint8_t> out) override { return wire_.first->read(out); }
    using CommPort::write;
    std::size_t write(std::span<const std::uint8_t> data, std::chrono::milliseconds timeout) override {
        return wire_.first->write(data, timeout);
    }
    void purge() override { wire_.first->purge(); }
    std::uint32_t takeErrors() override { return wire_.first->takeErrors(); }

private:
    platform::comm::VirtualWirePair wire_;
    std::unique_ptr<SimulatedLine> line_;
    LineServer server_;
};

// Keeps empty pieces: "a++b" gives "a", "", "b", and "" gives one empty piece.
std::vector<std::string> splitOnPlus(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const auto plus = text.find('+', start);
        parts.push_back(text.substr(start, plus == std::string::npos ? std::string::npos : plus - start));
        if (plus == std::string::npos) return parts;
        start = plus + 1;
    }
}

}  // namespace

platform::comm::OpenResult openSimulatedPort(const std::string& description) {
    using platform::comm::OpenErrorKind;
    std::vector<std::unique_ptr<LineDevice>> devices;
    std::vector<std::string> parts = splitOnPlus(description);
    // Only the first "paced" is taken out; a second one stays a part and goes to makeDevice.
    const auto pacedPart = std::find(parts.begin(), parts.end(), "paced");
    const bool paced = pacedPart != parts.end();
    if (paced) parts.erase(pacedPart);
    // "sim:" splits into one empty part and "sim:paced" into none once "paced" is gone; both
    // become the demonstration line.
    if (parts.empty() || (parts.size() == 1 && parts.front().empty())) parts = splitOnPlus(kDemoLine);
    for (const auto& part : parts) {
        DeviceResult device = makeDevice(part);
        if (!device) {
            // Any part makeDevice refuses fails the whole open, with the part quoted in the
            // message.
            return platform::comm::openFailure(OpenErrorKind::UnknownName,
                                               "simulated device \"" + part + "\": " + device.error());
        }
        devices.push_back(std::move(*device));
    }
    if (auto distinct = checkOneAnswerPerId(devices); !distinct) {
        return platform::comm::openFailure(OpenErrorKind::UnknownName,
                                           "simulated line \"" + description + "\": " + distinct.error());
    }
    auto line = std::make_unique<SimulatedLine>();
    // Without "paced" the default stays zero, though a device whose own turnaround() gives a value
    // still waits that long.
    if (paced) line->setDefaultTurnaround(kPacedTurnaround);
    for (auto& device : devices) {
        line->add(std::move(device));
    }
    platform::comm::VirtualWireOptions options;
    options.paced = paced;
    return std::make_unique<SimulatedPort>(platform::comm::makeVirtualWire(options), std::move(line));
}

void registerSimScheme() {
    platform::comm::registerScheme("sim", [](const std::string& rest) { return openSimulatedPort(rest); });
}

}  // namespace sim
