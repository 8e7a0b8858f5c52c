#include "FunctionWindowTest.h"

#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "sim/ControllerDevice.h"

namespace functions::testing {

using namespace std::chrono_literals;

namespace {
// How long (real time) the line may take to hand over the rest of a reply.
constexpr auto kHandOverBound = 500ms;
}  // namespace

FunctionWindowTest::FunctionWindowTest() { serial::testing::TestWire::pointComAt(winApp(), 1); }

void FunctionWindowTest::addController(const sim::ControllerConfig& config) {
    line.add(std::make_unique<sim::ControllerDevice>(config));
}

void FunctionWindowTest::runDevices() {
    running_ = true;
    const unsigned run = ++run_;
    step([this, run] { serviceLine(run); });
}

void FunctionWindowTest::serviceLine(unsigned run) {
    if (!running_ || run != run_) return;
    // The tool writes on the user-interface thread, so its request is on the wire already.
    std::vector<std::uint8_t> heard;
    std::uint8_t buffer[256];
    while (wire.farEnd().bytesWaiting() > 0) {
        const auto n = wire.farEnd().read(buffer);
        heard.insert(heard.end(), buffer, buffer + n);
    }
    recordRequests(heard);
    if (!heard.empty()) replyUnderway_ = false;  // the tool has moved on to its next request
    const sim::TransmissionPlan reply = line.hear(heard);
    if (!sim::joinedBytes(reply).empty()) {
        writeReply(reply);
        replyUnderway_ = true;
        // A reply ends as one message from the line (a frame, or an error for a bad one),
        // a long one after progress messages; the loop handles them once this step returns.
        EXPECT_TRUE(waitForQueuedMessage()) << "the line handed no message over for a reply";
    } else if (replyUnderway_ && waitForQueuedMessage(kHandOverBound)) {
        // A long reply comes as progress messages before its frame: no time passes while
        // the line still hands it over.
    } else {
        replyUnderway_ = false;
        // Time passes until the tool writes again (a time-out sends the next request
        // exactly its limit after the last one), at most a second.
        for (int i = 0; i < 20 && wire.farEnd().bytesWaiting() == 0; ++i) advance(50ms, 50ms);
    }
    step([this, run] { serviceLine(run); });
}

void FunctionWindowTest::writeReply(const sim::TransmissionPlan& plan) {
    for (std::size_t i = 0; i < plan.size(); ++i) {
        if (i > 0) {
            // The line takes what is on the wire at once; the next piece waits for that, so
            // the line sees the reply cut where the device cut it.
            const auto deadline = std::chrono::steady_clock::now() + kHandOverBound;
            while (wire.toolEnd().bytesWaiting() > 0 && std::chrono::steady_clock::now() < deadline) {
                std::this_thread::sleep_for(20us);
            }
        }
        wire.farEnd().write(plan[i].bytes);
    }
}

void FunctionWindowTest::recordRequests(const std::vector<std::uint8_t>& bytes) {
    for (std::uint8_t b : bytes) {
        if (b == 0x00) {
            // Address byte, request text, four checksum characters.
            if (partial_.size() >= 5) {
                requests_.push_back({partial_[0], std::string(partial_.begin() + 1, partial_.end() - 4)});
            }
            partial_.clear();
        } else {
            partial_.push_back(b);
        }
    }
}

std::vector<std::string> FunctionWindowTest::requestsTo(std::uint8_t address) const {
    std::vector<std::string> texts;
    for (const auto& r : requests_) {
        if (r.address == address) texts.push_back(r.text);
    }
    return texts;
}

}  // namespace functions::testing
