/*
 * Tests readInquiryData on replies built by hand and on the reply that buildInquiryDataReply makes
 * from a simulated adapter. Hand-built replies set only the bytes the reader uses, in
 * little-endian order: the bus count, bus 0's unit count and first entry offset, and for each
 * entry the target id, an inquiry length of 36, the next offset and the type byte. The malformed
 * cases expect every entry lying inside the reply to be listed once, and nothing from outside it.
 */
#include "core/InquiryDataReader.h"
#include "system/fixture/InquiryDataReply.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace quillet {
namespace {

using Bytes = std::vector<std::uint8_t>;

void putUint32(Bytes& bytes, std::size_t offset, std::uint32_t value) {
    // Grows the reply with zero bytes when needed and stores the low byte first: 36 becomes 24 00
    // 00 00.
    if (bytes.size() < offset + 4) bytes.resize(offset + 4, 0);
    for (std::size_t i = 0; i < 4; ++i) bytes[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// A reply with one bus whose chain starts at `first`, and entries (12-byte header plus 36
// inquiry bytes) at the given offsets, each with its target id and next offset.
struct Entry {
    std::uint32_t offset;
    std::uint8_t targetId;
    std::uint32_t next;
};

Bytes replyWithChain(std::uint32_t first, const std::vector<Entry>& entries, std::size_t size = 0) {
    // Byte 0 is the bus count, byte 4 is bus 0's unit count and byte 8 is its first entry offset
    // (bus table at 4, first-entry field 4 bytes into the entry).
    Bytes reply(12, 0);
    reply[0] = 1;
    reply[4] = static_cast<std::uint8_t>(entries.size());
    putUint32(reply, 8, first);
    for (const auto& entry : entries) {
        // Each entry takes 48 bytes, a 12-byte header and 36 inquiry bytes, so entries at 12, 60
        // and 108 lie back to back.
        if (reply.size() < entry.offset + 48) reply.resize(entry.offset + 48, 0);
        reply[entry.offset + 1] = entry.targetId;
        putUint32(reply, entry.offset + 4, 36);
        putUint32(reply, entry.offset + 8, entry.next);
        // The first inquiry byte, which carries the device type, is set to 8.
        reply[entry.offset + 12] = 0x08;
    }
    // A nonzero size cuts the reply or pads it with zeros; 0 keeps the built length.
    if (size != 0) reply.resize(size, 0);
    return reply;
}

std::vector<int> targetsOf(const Bytes& reply) {
    std::vector<int> targets;
    for (const auto& record : readInquiryData(reply)) targets.push_back(record.targetId);
    return targets;
}

struct MalformedCase {
    const char* name;
    Bytes reply;
    std::vector<int> targets;
};

void PrintTo(const MalformedCase& malformed, std::ostream* out) { *out << malformed.name; }

class MalformedReply : public testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedReply, ListsOnlyWhatLiesInsideTheReply) { EXPECT_EQ(targetsOf(GetParam().reply), GetParam().targets); }

// The chain cases loop (108 leads back to 60), point past the end (4000 in a 60-byte reply) or sit
// so near 2^32 that adding a header size wraps 32 bits. In the remaining cases the reply is too
// short for what it names: a 60-byte reply cannot hold a 12-byte header at 50, and an 11-byte
// reply claiming 3 buses cannot hold even bus 0's entry at 4 to 11.
INSTANTIATE_TEST_SUITE_P(
    InquiryDataReader, MalformedReply,
    testing::Values(MalformedCase{"entry_names_itself", replyWithChain(12, {{12, 1, 12}}), {1}},
                    MalformedCase{
                        "chain_leads_back", replyWithChain(12, {{12, 1, 60}, {60, 2, 108}, {108, 3, 60}}), {1, 2, 3}},
                    MalformedCase{"next_offset_past_the_end", replyWithChain(12, {{12, 1, 4000}}), {1}},
                    MalformedCase{"next_offset_near_four_gib", replyWithChain(12, {{12, 1, 0xFFFFFFF8u}}), {1}},
                    MalformedCase{"first_offset_past_the_end", replyWithChain(70000, {}), {}},
                    MalformedCase{"entry_header_cut_off", replyWithChain(12, {{12, 1, 50}}, 60), {1}},
                    MalformedCase{"bus_table_longer_than_reply", Bytes{3, 0, 0, 0, 1, 7, 0, 0, 12, 0, 0}, {}},
                    MalformedCase{"empty_reply", Bytes{}, {}}),
    [](const testing::TestParamInfo<MalformedCase>& param) { return std::string(param.param.name); });

// The reply is 34 bytes, so inquiry data runs from 24 to 33. The type byte at 24 is present, but
// the vendor field at 32 to 39 holds only "TQ", and the revision at 56 to 59 lies wholly outside
// the reply.
TEST(InquiryDataReader, InquiryBytesPastTheEndReadAsZero) {
    // The entry header fits, but the reply ends in the vendor text.
    auto reply = replyWithChain(12, {{12, 5, 0}}, 12 + 12 + 10);
    reply[24] = 0x05;
    reply[32] = 'T';
    reply[33] = 'Q';
    auto records = readInquiryData(reply);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].type, 5);
    EXPECT_EQ(std::string(records[0].vendorId.data(), 8), std::string("TQ\0\0\0\0\0\0", 8));
    EXPECT_EQ(records[0].revisionLevel, (std::array<char, 4>{}));
}

TEST(InquiryDataReader, BusesSharingOneChainListNoMoreDevicesThanFitInTheReply) {
    // 255 buses all point at one chain of entries that fills the rest of a 64 KiB reply.
    constexpr std::size_t kReplySize = 65536;
    // The bus table ends at 4 + 255 × 8 = 2044, where the shared chain of header-only entries
    // starts.
    constexpr std::size_t kFirstEntry = 4 + 255 * 8;
    Bytes reply(kReplySize, 0);
    reply[0] = 255;
    for (std::size_t bus = 0; bus < 255; ++bus) {
        reply[4 + bus * 8] = 1;
        putUint32(reply, 4 + bus * 8 + 4, kFirstEntry);
    }
    for (std::size_t entry = kFirstEntry; entry + 12 <= kReplySize; entry += 12) {
        reply[entry + 1] = 3;
        // An entry links on only while another full 12-byte header fits, so the last one ends the
        // chain with 0. That makes 5291 entries, and walking them once per bus would give 255 ×
        // 5291 records. The expected count is 65536 / 12 = 5461, the most headers the reply can
        // hold.
        auto next = entry + 12 + 12 <= kReplySize ? entry + 12 : 0;
        putUint32(reply, entry + 8, static_cast<std::uint32_t>(next));
    }
    EXPECT_EQ(readInquiryData(reply).size(), kReplySize / 12);
}

TEST(InquiryDataReader, ReadsWhatTheSimulatedDriverReports) {
    SimulatedAdapter adapter;
    adapter.buses.resize(3);
    // Bus 1 stays empty, so the records' bus numbers skip from 0 to 2.
    adapter.buses[0].logicalUnits.push_back({2, 0, false, {0x08, 0, 2, 2, 31, 0, 0, 0, 'T', 'A', 'R'}, {}});
    adapter.buses[2].logicalUnits.push_back({4, 1, true, {0x27}, {}});
    adapter.buses[2].logicalUnits.push_back({5, 0, false, {}, {}});
    auto records = readInquiryData(buildInquiryDataReply(adapter));
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ((std::vector<int>{records[0].bus, records[0].targetId, records[0].lun, records[0].type}),
              (std::vector<int>{0, 2, 0, 8}));
    EXPECT_EQ(std::string(records[0].vendorId.data(), 3), "TAR");
    // The type is expected as the low five bits of the first inquiry byte: 0x27 gives 7.
    EXPECT_EQ((std::vector<int>{records[1].bus, records[1].targetId, records[1].lun, records[1].type}),
              (std::vector<int>{2, 4, 1, 7}));
    EXPECT_EQ((std::vector<int>{records[2].bus, records[2].targetId}), (std::vector<int>{2, 5}));
}

}  // namespace
}  // namespace quillet
