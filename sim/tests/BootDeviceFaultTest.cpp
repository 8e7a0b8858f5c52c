// The random faults of the boot devices: what each answer may become, that the answers
// the tool waits for without a time-out always come, and their descriptions.

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <string>

#include "sim/DeviceFactory.h"
#include "sim/NetBoardDevice.h"
#include "sim/PvMonitorDevice.h"

namespace sim {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Joins the plan's transmissions, so an answer sent in pieces compares equal to the whole text.
std::string textOf(const TransmissionPlan& plan) {
    const Bytes bytes = joinedBytes(plan);
    return {bytes.begin(), bytes.end()};
}

// A noisy answer is expected to be exactly these bytes followed by the intact answer.
const std::string kNoise(std::begin(kGarbageBytes), std::end(kGarbageBytes));

// What became of one answer: "as is", "pieces", "noise", "failure" or "silence".
std::string faultOf(const TransmissionPlan& plan, const std::string& answer, const std::string& failure = {}) {
    // The checks run in order: an empty plan is silence, then the noise prefix, then the failure
    // text. Any other difference is named "garbled:" with the text, so a check against the allowed
    // faults shows it. A matching text is "pieces" when it spans more than one transmission.
    const std::string text = textOf(plan);
    if (plan.empty()) return "silence";
    if (text == kNoise + answer) return "noise";
    if (!failure.empty() && text == failure) return "failure";
    if (text != answer) return "garbled: " + text;
    return plan.size() > 1 ? "pieces" : "as is";
}

// A network board's boot loader entered, then fed 200 lines of an image that never ends.
std::map<std::string, int> boardAnswers(const std::optional<RandomFaults>& random) {
    NetBoardDevice board(random);
    std::map<std::string, int> seen;
    // 20 entries of 10 lines each give the 200 lines. Each entry first sets DTR low and RTS high,
    // then DTR high and RTS low, and the second change's answer is the greeting.
    for (int entry = 0; entry < 20; ++entry) {
        board.linesChanged({.dtr = false, .rts = true});
        ++seen["greeting " + faultOf(board.linesChanged({.dtr = true, .rts = false}), "\r\nListening...\r\n")];
        for (int line = 0; line < 10; ++line) {
            // The same record every time; the answer expected to each is ".".
            const std::string record = ":10000000" + std::string(32, '0') + "F0\r\n";
            ++seen["line " + faultOf(board.hear(Bytes(record.begin(), record.end())), ".")];
        }
    }
    return seen;
}

TEST(BootDeviceFault, BootLoaderAnswersGoInPiecesBehindNoiseOrNotAtAllButGreetingsAlwaysCome) {
    // At 100 percent every answer is open to a fault, and seed 11 fixes which fault each one gets.
    const auto seen = boardAnswers(RandomFaults{.seed = 11, .percent = 100});
    // A one-byte answer in pieces is the answer as it is.
    for (const char* fault : {"line as is", "line noise", "line silence", "greeting pieces", "greeting noise"}) {
        EXPECT_GT(seen.count(fault), 0U) << fault;
    }
    // Any line fault may appear, but a greeting may only be as is, in pieces or behind noise,
    // never silent or garbled.
    for (const auto& [fault, count] : seen) {
        EXPECT_TRUE(fault.starts_with("line ") || fault == "greeting as is" || fault == "greeting pieces" ||
                    fault == "greeting noise")
            << fault;
    }
    EXPECT_EQ(boardAnswers(RandomFaults{.seed = 11, .percent = 100}), seen) << "the seed repeats the faults";
    // Without random faults every answer comes as is: 20 greetings and 200 lines.
    EXPECT_EQ(boardAnswers(std::nullopt), (std::map<std::string, int>{{"greeting as is", 20}, {"line as is", 200}}));
}

TEST(BootDeviceFault, PvMonitorSaysFailureOnlyInPlaceOfThePassedTestAndKeepsItsPacing) {
    // The 34-byte image is sent with xoffEvery 16; the run below expects four pacing bytes, XOFF
    // (0x13) and XON (0x11), in each stream.
    PvMonitorDevice monitor({.xoffEvery = 16, .xoffMs = 5, .random = RandomFaults{.seed = 4, .percent = 100}});
    std::map<std::string, int> seen;
    const std::string image = ":0400000001020304F2\r\n:00000001FF\r\n";
    const std::string passed = "\r\nChecksum test PASSED.\r\nPV>";
    // Each run walks through start, mode, prompt, receive and the stream; the lines are set back
    // to their defaults at the end for the next run.
    for (int run = 0; run < 60; ++run) {
        ++seen["start " + faultOf(monitor.linesChanged({.dtr = true, .rts = false}), "\x80")];
        ++seen["mode " + faultOf(monitor.hear(Bytes{0x1A}), "\r\nMode! ***\r\n")];
        ++seen["prompt " + faultOf(monitor.hear(Bytes{0x1A}), "\r\nPV>")];
        ++seen["receive " + faultOf(monitor.hear(Bytes{'F', '\n'}), "HEX ADDR=0000\r\n")];
        // The stream with its XOFF and XON, untouched, then the verdict.
        TransmissionPlan plan = monitor.hear(Bytes(image.begin(), image.end()));
        const auto pacing = std::count_if(plan.begin(), plan.end(), [](const Transmission& t) {
            return t.bytes == Bytes{0x13} || t.bytes == Bytes{0x11};
        });
        EXPECT_EQ(pacing, 4);
        // The pacing bytes are removed so the verdict is judged on its text alone.
        std::erase_if(plan, [](const Transmission& t) { return t.bytes == Bytes{0x13} || t.bytes == Bytes{0x11}; });
        ++seen["verdict " + faultOf(plan, passed, "\r\nChecksum test FAILED.\r\nPV>")];
        monitor.linesChanged({});
    }
    for (const char* fault : {"mode silence", "prompt noise", "receive pieces", "verdict failure", "verdict noise"}) {
        EXPECT_GT(seen.count(fault), 0U) << fault;
    }
    // Answers the tool waits for without a time-out must never be silenced, and a failure may
    // replace only the passed checksum test.
    for (const char* never : {"start silence", "start failure", "verdict silence", "mode failure"}) {
        EXPECT_EQ(seen.count(never), 0U) << never;
    }
    // The monitor's own fault counters must agree with what the answers showed.
    EXPECT_EQ(static_cast<int>(monitor.faults().failed()), seen["verdict failure"]);
    EXPECT_EQ(static_cast<int>(monitor.faults().silenced()),
              seen["mode silence"] + seen["prompt silence"] + seen["receive silence"]);
}

TEST(BootDeviceFault, DescriptionsTakeTheRandomOption) {
    for (const char* description : {"bootloader:5:random=7", "bootloader:63:random=7/50", "netboard:random=3/100",
                                    "pvmonitor:nomode:random=1/10:xoff=0"}) {
        const DeviceResult device = makeDevice(description);
        EXPECT_TRUE(device) << description << ": " << device.error();
    }
    // Each refused description is paired with a fragment its error must contain; find checks for
    // the fragment anywhere in the message.
    const std::pair<const char*, const char*> refused[] = {
        {"bootloader:5:random", "random must be SEED or SEED/PERCENT"},
        {"bootloader:5:gate=1", "unknown option 'gate=1'"},
        {"netboard:random=7/0", "PERCENT 1 to 100"},
        {"netboard:x", "unknown option 'x'"},
        {"pvmonitor:random=1000000000", "SEED 0 to 999999999"},
    };
    for (const auto& [description, problem] : refused) {
        const DeviceResult device = makeDevice(description);
        ASSERT_FALSE(device) << description;
        EXPECT_NE(device.error().find(problem), std::string::npos) << device.error();
    }
}

}  // namespace
}  // namespace sim
