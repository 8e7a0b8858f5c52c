// The simulator's side of the line: its request assembler and a simulated controller of
// each kind hearing whatever the line carries, in chunks of any size.
// Properties: the assembler never holds more than its bound; every request it cuts out,
// framed again, is cut out again unchanged; every answer of a controller without faults
// is one reply frame the tool's frame check takes (found, or refused by its status),
// never one with a wrong checksum.

#include <algorithm>
#include <memory>

#include "FuzzInput.h"
#include "protocol/CheckV24Data.h"
#include "protocol/ControllerFrame.h"
#include "sim/DeviceFactory.h"
#include "sim/RequestAssembler.h"

namespace {

constexpr std::string_view kDevices[] = {"controller:5:halvex:fram=2048", "controller:3:irlend", "controller:7:jostra"};

// Every frame of the plan, one after the other, each checked alone as the line does (it
// empties its frame buffer before each request).
void checkReplies(const sim::TransmissionPlan& plan) {
    const std::vector<std::uint8_t> bytes = sim::joinedBytes(plan);
    for (auto begin = bytes.begin(); begin != bytes.end();) {
        const auto terminator = std::find(begin, bytes.end(), std::uint8_t{0});
        const auto end = terminator == bytes.end() ? terminator : terminator + 1;
        std::vector<std::uint8_t> frame(begin, end);
        const protocol::FrameCheck check = protocol::CheckV24Data(frame);
        fuzz::require(check.found || check.error == protocol::LineError::Status);
        begin = end;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzInput input(data, size);
    const std::size_t chunkSize = 1 + input.byte();
    auto device = sim::makeDevice(kDevices[input.byte() % std::size(kDevices)]);
    fuzz::require(static_cast<bool>(device));

    sim::RequestAssembler assembler;
    for (auto rest = input.rest(); !rest.empty(); rest = rest.subspan(std::min(chunkSize, rest.size()))) {
        const auto chunk = rest.first(std::min(chunkSize, rest.size()));
        for (const auto& request : assembler.feed(chunk)) {
            sim::RequestAssembler again;
            const auto frames = again.feed(protocol::buildControllerFrame(request));
            fuzz::require(frames.size() == 1 && frames[0] == request);
        }
        fuzz::require(assembler.pending() <= sim::RequestAssembler::kMaxPending);
        checkReplies(device.value()->hear(chunk));
    }
    return 0;
}
