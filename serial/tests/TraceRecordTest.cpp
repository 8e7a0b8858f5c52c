#include "serial/TraceRecord.h"

#include <gtest/gtest.h>

#include <numeric>

namespace serial {
namespace {

TEST(TraceRecord, TwentyBytesMakeRecordsOfEightEightAndFour) {
    std::vector<std::uint8_t> received(20);
    std::iota(received.begin(), received.end(), std::uint8_t{1});
    std::uint32_t sequence = 0;

    const std::vector<TraceRecord> records = cutIntoTraceRecords(received, sequence);

    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].count, 8);
    EXPECT_EQ(records[1].count, 8);
    EXPECT_EQ(records[2].count, 4);
    EXPECT_EQ(records[0].sequence, 1u);
    EXPECT_EQ(records[1].sequence, 2u);
    EXPECT_EQ(records[2].sequence, 3u);
    EXPECT_EQ(sequence, 3u);
    std::vector<std::uint8_t> joined;
    for (const TraceRecord& record : records) joined.insert(joined.end(), record.bytes().begin(), record.bytes().end());
    EXPECT_EQ(joined, received);
}

TEST(TraceRecord, SequenceRunsOnAcrossChunks) {
    std::uint32_t sequence = 3;
    const std::vector<std::uint8_t> chunk{0x85, '1'};
    const auto records = cutIntoTraceRecords(chunk, sequence);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].sequence, 4u);
    EXPECT_EQ(records[0].count, 2);
    EXPECT_TRUE(cutIntoTraceRecords({}, sequence).empty());
    EXPECT_EQ(sequence, 4u);
}

}  // namespace
}  // namespace serial
