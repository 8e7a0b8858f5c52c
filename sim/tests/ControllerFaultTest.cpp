// Each injected fault shows in the bytes the controller puts on the line.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "ControllerAsk.h"
#include "sim/ControllerDescription.h"

namespace sim {
namespace {

using test::controller;
using Bytes = std::vector<std::uint8_t>;

// Uses id 3, so every request goes to address byte 0x83, and the helper's default FRAM of 512
// bytes; the Halvex kind by default gives the numeric request form.
ControllerDevice deviceWith(Faults faults, ControllerKind kind = ControllerKind::Halvex) {
    ControllerConfig config = controller(3, kind);
    config.faults = std::move(faults);
    return ControllerDevice(config);
}

// The bytes of all transmissions joined together with their pauses dropped; empty when the device
// does not answer.
Bytes heard(ControllerDevice& device, std::string_view request) {
    return joinedBytes(device.hear(test::requestFrame(0x83, request)));
}

// A filter with only a command set and no nth or address, so it strikes every request of those
// commands.
CommandFilter only(std::initializer_list<Command> commands) { return CommandFilter{commands}; }

TEST(ControllerFault, SilentNeverAnswersAndChangesNothing) {
    Faults faults;
    // An empty filter strikes every command. The write of 54 zero digits is not carried out, so
    // the first offset keeps its non-zero starting value.
    faults.silent = CommandFilter{};
    ControllerDevice device = deviceWith(faults);
    EXPECT_TRUE(heard(device, "1011").empty());
    EXPECT_TRUE(heard(device, "1251" + std::string(54, '0')).empty());
    EXPECT_NE(device.state().offsets[0], 0);
}

TEST(ControllerFault, SilentOnOneCommandOnly) {
    Faults faults;
    faults.silent = only({Command::KindCode});
    ControllerDevice device = deviceWith(faults);
    EXPECT_FALSE(heard(device, "1011").empty());
    EXPECT_TRUE(heard(device, "1020").empty());
}

TEST(ControllerFault, WrongChecksumOnlyOnTheChosenCommand) {
    Faults faults;
    faults.badChecksum = only({Command::Identify});
    ControllerDevice device = deviceWith(faults);
    const auto identify = test::readReply(heard(device, "1011"), RequestForm::Numeric);
    ASSERT_TRUE(identify);
    // Only the checksum is spoiled; the status and data are those of a normal reply.
    EXPECT_FALSE(identify->checksumRight);
    EXPECT_EQ(identify->status, "00");
    EXPECT_EQ(identify->data, "HALVEX V2.07 #03");
    const auto kind = test::readReply(heard(device, "1020"), RequestForm::Numeric);
    ASSERT_TRUE(kind);
    EXPECT_TRUE(kind->checksumRight);
}

TEST(ControllerFault, StatusRefusesWithoutCarryingOut) {
    Faults faults;
    faults.status = StatusFault{"07", only({Command::WriteOffsets})};
    ControllerDevice device = deviceWith(faults, ControllerKind::Jostra);
    // The Jostra command A03 writes nine offsets as 18 digits. The refusal keeps the header,
    // carries status 07 and no data, and leaves the offsets as they were. Since only WriteOffsets
    // is chosen, the A01 read after it gets 00.
    const std::int8_t before = device.state().offsets[0];
    const auto refused = test::readReply(heard(device, "A03" + std::string(18, '0')), RequestForm::Letter);
    ASSERT_TRUE(refused);
    EXPECT_TRUE(refused->checksumRight);
    EXPECT_EQ(refused->header, "A");
    EXPECT_EQ(refused->status, "07");
    EXPECT_EQ(refused->data, "");
    EXPECT_EQ(device.state().offsets[0], before);
    EXPECT_EQ(test::readReply(heard(device, "A01"), RequestForm::Letter)->status, "00");
}

TEST(ControllerFault, StatusOnEveryCommandUsesTheLongHeaderPositions) {
    Faults faults;
    faults.status = StatusFault{"07", {}};
    ControllerDevice device = deviceWith(faults);
    // In the numeric form the address byte and the four-digit code 1235 fill bytes 0 to 4, so the
    // status digits sit at bytes 5 and 6.
    const Bytes bytes = heard(device, "1235");
    ASSERT_GE(bytes.size(), 7u);
    EXPECT_EQ(bytes[5], '0');
    EXPECT_EQ(bytes[6], '7');
}

TEST(ControllerFault, GarbageComesBeforeAnIntactFrame) {
    Faults faults;
    faults.garbage = CommandFilter{};
    ControllerDevice device = deviceWith(faults);
    const Bytes bytes = heard(device, "1235");
    const Bytes noise(std::begin(kGarbageBytes), std::end(kGarbageBytes));
    ASSERT_GT(bytes.size(), noise.size());
    EXPECT_TRUE(std::equal(noise.begin(), noise.end(), bytes.begin()));
    // Removing exactly kGarbageBytes from the front must leave a reply that still reads with a
    // right checksum.
    const auto reply = test::readReply(Bytes(bytes.begin() + static_cast<std::ptrdiff_t>(noise.size()), bytes.end()),
                                       RequestForm::Numeric);
    ASSERT_TRUE(reply);
    EXPECT_TRUE(reply->checksumRight);
    EXPECT_EQ(reply->data, "0001");
}

TEST(ControllerFault, ChunksWithPausesAndTheFirstAfterTheReplyDelay) {
    Faults faults;
    faults.chunks = ChunkFault{8, std::chrono::milliseconds(20), {}};
    faults.replyDelay = std::chrono::milliseconds(5);
    ControllerDevice device = deviceWith(faults);
    const TransmissionPlan plan = device.hear(test::requestFrame(0x83, "1011"));
    // 7 header + 16 data + 5 trailer = 28 bytes: 8, 8, 8, 4.
    ASSERT_EQ(plan.size(), 4u);
    // The first chunk waits the reply delay, not the chunk pause; only the later chunks wait 20
    // ms.
    EXPECT_EQ(plan[0].pauseBefore, std::chrono::milliseconds(5));
    for (std::size_t i = 1; i < plan.size(); ++i) {
        EXPECT_EQ(plan[i].pauseBefore, std::chrono::milliseconds(20));
    }
    EXPECT_EQ(plan[0].bytes.size(), 8u);
    EXPECT_EQ(plan[3].bytes.size(), 4u);
    const auto reply = test::readReply(joinedBytes(plan), RequestForm::Numeric);
    ASSERT_TRUE(reply);
    EXPECT_TRUE(reply->checksumRight);
    EXPECT_EQ(reply->data, "HALVEX V2.07 #03");
}

TEST(ControllerFault, ChunksOnlyForTheChosenCommand) {
    Faults faults;
    faults.chunks = ChunkFault{4, std::chrono::milliseconds(1), only({Command::ReadFram})};
    ControllerDevice device = deviceWith(faults);
    // 1235 is not the chosen command, so its reply goes out as one transmission.
    EXPECT_EQ(device.hear(test::requestFrame(0x83, "1235")).size(), 1u);
    // The 8-byte read is answered with 7 + 16 + 5 = 28 bytes. At 4 bytes a chunk that makes 7
    // transmissions, the rounded-up quotient this expression computes.
    EXPECT_EQ(device.hear(test::requestFrame(0x83, "128000000008")).size(), (7u + 16 + 5 + 3) / 4);
}

// What a controller described by the text answers to a series of requests, one entry
// per request: "-" for no answer, otherwise the status, then the faults seen in it.
std::vector<std::string> answers(std::string_view description, const std::vector<std::string>& requests) {
    // A description that fails to parse is recorded as a failure and yields an empty list, which
    // then differs from any expected list.
    auto config = parseControllerDescription(description);
    EXPECT_TRUE(config) << config.error();
    if (!config) {
        return {};
    }
    ControllerDevice device(*config);
    const Bytes noise(std::begin(kGarbageBytes), std::end(kGarbageBytes));
    std::vector<std::string> seen;
    for (const std::string& request : requests) {
        const TransmissionPlan plan = device.hear(test::requestFrame(device.config().addressByte(), request));
        Bytes bytes = joinedBytes(plan);
        if (bytes.empty()) {
            seen.push_back("-");
            continue;
        }
        // Garbage counts only when a reply follows the noise, so an answer made of noise alone
        // stays unreadable.
        const bool garbage = bytes.size() > noise.size() && std::equal(noise.begin(), noise.end(), bytes.begin());
        if (garbage) {
            bytes.erase(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(noise.size()));
        }
        const auto reply = test::readReply(bytes, test::formOf(device));
        // The marks "badcrc", "garbage" and "chunked" are appended in that order after the status;
        // "chunked" marks a plan of more than one transmission.
        seen.push_back(!reply ? "unreadable"
                              : reply->status + (reply->checksumRight ? "" : " badcrc") + (garbage ? " garbage" : "") +
                                    (plan.size() > 1 ? " chunked" : ""));
    }
    return seen;
}

TEST(ControllerFault, NthRequestOnly) {
    struct Case {
        const char* description;
        std::vector<std::string> requests;
        std::vector<std::string> expected;
    };
    // In the last case the unanswered A01 leaves the count untouched, so 1011 is the first counted
    // request and 1020 the second, the one that is silenced.
    const Case cases[] = {
        // Only the second 1011 is left unanswered; the 1020 in between does not count.
        {"controller:3:halvex:silent@1011#2", {"1011", "1020", "1011", "1011"}, {"00", "00", "-", "00"}},
        // Without CMDS every request counts.
        {"controller:3:halvex:badcrc#3", {"1011", "1020", "1235", "1235"}, {"00", "00", "00 badcrc", "00"}},
        {"controller:3:halvex:status=07@1235,1020#2", {"1235", "1011", "1020", "1235"}, {"00", "00", "07", "00"}},
        {"controller:12:jostra:silent=!#2", {"!", "!", "!"}, {"00", "-", "00"}},
        // Requests to the controller that it does not take (the other form) are not counted.
        {"controller:3:halvex:silent#2", {"A01", "1011", "1020"}, {"-", "00", "-"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(answers(c.description, c.requests), c.expected) << c.description;
    }
}

TEST(ControllerFault, OnceThenNormal) {
    struct Case {
        const char* description;
        std::vector<std::string> expected;  // for 1235, 1235, 1235
    };
    // #once strikes only the first matching request, and chunk=4/0 still splits the reply although
    // its pause is zero.
    const Case cases[] = {
        {"controller:3:halvex:silent#once", {"-", "00", "00"}},
        {"controller:3:halvex:badcrc=1235#once", {"00 badcrc", "00", "00"}},
        {"controller:3:halvex:garbage#once", {"00 garbage", "00", "00"}},
        {"controller:3:halvex:status=07#once", {"07", "00", "00"}},
        {"controller:3:halvex:chunk=4/0#once", {"00 chunked", "00", "00"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(answers(c.description, {"1235", "1235", "1235"}), c.expected) << c.description;
    }
}

TEST(ControllerFault, RefusedOnceTheRetriedWriteIsCarriedOut) {
    auto config = parseControllerDescription("controller:3:halvex:status=03@1281#once");
    ASSERT_TRUE(config) << config.error();
    ControllerDevice device(*config);
    // Address 0016 and length 0008 are decimal and reach fram[16], while the 16 data characters
    // are the hex bytes A1 to A8. The refused write leaves fram[16] unchanged, and the same write
    // sent again is carried out because #once has been used up.
    const std::string write = "128100160008" + std::string("A1A2A3A4A5A6A7A8");
    EXPECT_EQ(test::ask(device, write)->status, "03");
    EXPECT_NE(device.state().fram[16], 0xA1);
    EXPECT_EQ(test::ask(device, write)->status, "00");
    EXPECT_EQ(device.state().fram[16], 0xA1);
}

TEST(ControllerFault, OnlyTheFramBlockAtTheAddress) {
    const std::string data(16, '0');
    // Writes of the 8-byte blocks at 0, 8, 16 and 24, then reads that hold 16 or do not.
    const std::vector<std::string> requests = {
        "128100000008" + data, "128100080008" + data, "128100160008" + data, "128100240008" + data,
        "128000000512",        "128000170008",        "128000000016",        "1235",
    };
    struct Case {
        const char* description;
        std::vector<std::string> expected;
    };
    // #at=ADDR strikes a request whose FRAM block holds that byte. With 16, the write at 16 (bytes
    // 16 to 23) and the 512-byte read from 0 are hit, but not the read from 17 (17 to 24) nor the
    // 16-byte read from 0 (0 to 15); with 23 the read from 17 is hit too. In the last case #2
    // counts only such requests, so the 512-byte read is refused. In the letter form, the write at
    // 0008 covers byte 8.
    const Case cases[] = {
        {"controller:3:halvex:badcrc#at=16", {"00", "00", "00 badcrc", "00", "00 badcrc", "00", "00", "00"}},
        {"controller:3:halvex:badcrc#at=23", {"00", "00", "00 badcrc", "00", "00 badcrc", "00 badcrc", "00", "00"}},
        {"controller:3:halvex:silent@1281#at=16", {"00", "00", "-", "00", "00", "00", "00", "00"}},
        {"controller:3:halvex:status=03@1280#at=16", {"00", "00", "00", "00", "03", "00", "00", "00"}},
        {"controller:3:halvex:status=03#at=16#2", {"00", "00", "00", "00", "03", "00", "00", "00"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(answers(c.description, requests), c.expected) << c.description;
    }

    // The letter form carries the address the same way.
    EXPECT_EQ(answers("controller:12:jostra:silent@C02#at=8", {"C0200000008" + data, "C0200080008" + data}),
              (std::vector<std::string>{"00", "-"}));
}

// The answers to 200 requests of the identification.
std::vector<std::string> randomAnswers(std::string_view description) {
    // Two hundred identical Identify requests, so any difference between runs comes from the
    // random draw alone.
    return answers(description, std::vector<std::string>(200, "1011"));
}

TEST(ControllerFault, RandomFaultsRepeatWithTheirSeedAndDifferWithAnother) {
    const auto first = randomAnswers("controller:3:halvex:random=17");
    EXPECT_EQ(randomAnswers("controller:3:halvex:random=17"), first);
    EXPECT_NE(randomAnswers("controller:3:halvex:random=18"), first);
    // About one request in five is struck by default.
    const auto intact = std::count(first.begin(), first.end(), "00");
    // Between 130 and 190 intact answers out of 200 means that 5 to 35 percent of the requests
    // were struck.
    EXPECT_GT(intact, 130);
    EXPECT_LT(intact, 190);
}

TEST(ControllerFault, RandomFaultsAtFullRateStrikeEveryRequestWithEachFault) {
    std::map<std::string, int> seen;
    // At 100 percent every request is struck, each by exactly one fault. A request struck by two
    // would give a combined entry such as "00 badcrc garbage" and raise the number of kinds above
    // five. Each of the five kinds must strike more than 20 of the 200 requests.
    for (const std::string& answer : randomAnswers("controller:3:halvex:random=5/100")) {
        EXPECT_NE(answer, "00");
        EXPECT_NE(answer, "unreadable");
        // A refusing status stands alone; its two digits are never 00.
        const bool status = answer.size() == 2 && answer != "00";
        ++seen[status ? "status" : answer];
    }
    for (const char* fault : {"-", "00 badcrc", "00 garbage", "status", "00 chunked"}) {
        EXPECT_GT(seen[fault], 20) << fault;
    }
    EXPECT_EQ(seen.size(), 5u);
}

TEST(ControllerFault, RandomFaultsLeaveTheRequestsThatAConfiguredFaultStrikes) {
    // The configured fault keeps its own requests; the random draw still goes on
    // under it, so the faults of the other requests stay those of the seed alone.
    auto withFault = randomAnswers("controller:3:halvex:silent#2:random=9/100");
    const auto alone = randomAnswers("controller:3:halvex:random=9/100");
    // Only the second answer is replaced, so every other entry must equal the run without the
    // configured fault.
    EXPECT_EQ(withFault[1], "-");
    withFault[1] = alone[1];
    EXPECT_EQ(withFault, alone);
}

TEST(ControllerFault, RandomlyRefusedRequestsAreNotCarriedOut) {
    auto config = parseControllerDescription("controller:3:halvex:random=3/100");
    ASSERT_TRUE(config) << config.error();
    ControllerDevice device(*config);
    std::size_t carriedOut = 0;
    std::size_t refused = 0;
    for (int i = 0; i < 100; ++i) {
        // Every write sets all offsets to a value no earlier write set.
        const std::vector<std::int8_t> before = device.state().offsets;
        // The two hex digits of i, for example 26 gives "1A"; with i below 100 the first digit
        // stays between 0 and 6. Twenty-seven copies fill the 54 digits of the write.
        const char digits[] = {"0123456789ABCDEF"[i / 16 % 16], "0123456789ABCDEF"[i % 16]};
        std::string offsets;
        for (int k = 0; k < 27; ++k) offsets.append(digits, 2);
        const TransmissionPlan plan = device.hear(test::requestFrame(0x83, "1251" + offsets));
        const bool changed = device.state().offsets != before;
        const auto reply = test::readReply(joinedBytes(plan), RequestForm::Numeric);
        // No answer, or a status other than 00, counts as refused and must leave the offsets
        // untouched. A bad checksum, garbage or chunks still reply 00, and those writes must be
        // carried out.
        if (plan.empty() || (reply && reply->status != "00")) {
            EXPECT_FALSE(changed) << i;
            ++refused;
        } else {
            EXPECT_TRUE(changed) << i;
            ++carriedOut;
        }
    }
    EXPECT_GT(refused, 0u);
    EXPECT_GT(carriedOut, 0u);
}

}  // namespace
}  // namespace sim
