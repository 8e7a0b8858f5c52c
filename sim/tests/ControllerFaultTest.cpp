// Each injected fault shows in the bytes the controller puts on the line.

#include <gtest/gtest.h>

#include "ControllerAsk.h"

namespace sim {
namespace {

using test::controller;
using Bytes = std::vector<std::uint8_t>;

ControllerDevice deviceWith(Faults faults, ControllerKind kind = ControllerKind::Halvex) {
    ControllerConfig config = controller(3, kind);
    config.faults = std::move(faults);
    return ControllerDevice(config);
}

Bytes heard(ControllerDevice& device, std::string_view request) {
    return joinedBytes(device.hear(test::requestFrame(0x83, request)));
}

CommandFilter only(std::initializer_list<Command> commands) { return CommandFilter{commands}; }

TEST(ControllerFault, SilentNeverAnswersAndChangesNothing) {
    Faults faults;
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
    EXPECT_EQ(device.hear(test::requestFrame(0x83, "1235")).size(), 1u);
    EXPECT_EQ(device.hear(test::requestFrame(0x83, "128000000008")).size(), (7u + 16 + 5 + 3) / 4);
}

}  // namespace
}  // namespace sim
