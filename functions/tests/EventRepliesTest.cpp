// The event display's readers and the rows it shows of their records, as tables of
// reply data against the rows, for both reply headers, including replies that are cut
// short or hold other than hexadecimal digits.
#include "functions/EventReplies.h"

#include <gtest/gtest.h>

#include "functions/EventDescriptions.h"
#include "functions/EventTexts.h"
#include "protocol/ModelFamily.h"
#include "resources/ids/EventIds.h"

namespace functions {
namespace {

using Lines = std::vector<std::string>;
// Family constants used to pick the header form and the position texts.
constexpr int kTessiva = protocol::kModelTessiva;
constexpr int kPellora = protocol::kModelPellora;
constexpr int kVarnis = protocol::kModelVarnis;

// A reply frame as the line hands it over: header, data, four checksum characters and
// the terminator (the readers do not check the checksum; the line has).
std::vector<std::uint8_t> reply(const std::string& data, int family = kTessiva) {
    // The Pellora header is the address byte and "@00" (4 bytes); the others use the address byte
    // and "123000" (7 bytes). The readers must find the data after either length.
    const std::string header = family == kPellora ? std::string("\xBF@00")
                                                  : std::string(
                                                        "\x85"
                                                        "123000");
    const std::string frame = header + data + "1A2B";
    std::vector<std::uint8_t> bytes(frame.begin(), frame.end());
    // The zero terminator ends the frame; readers ignore any bytes after it.
    bytes.push_back(0);
    return bytes;
}

// The rows the display shows for each reply.
Lines counterRows(const std::vector<std::uint8_t>& frame) {
    Lines rows;
    for (const OperationCounter& counter : readOperationCounters(frame)) rows.push_back(operationCounterText(counter));
    return rows;
}

// One list of rows per event group, in group index order.
std::array<Lines, kEventGroupCount> eventRows(const std::vector<std::uint8_t>& frame) {
    std::array<Lines, kEventGroupCount> rows;
    const EventGroups groups = readEventCounters(frame);
    for (std::size_t g = 0; g < groups.size(); ++g) {
        for (const EventCounter& counter : groups[g]) rows[g].push_back(eventCounterText(counter));
    }
    return rows;
}

Lines traceRows(const std::vector<std::uint8_t>& frame, int family) {
    return traceBufferTexts(readTraceBuffer(frame), family);
}

// Trailer: event code 102, value 3, 123456 minutes.
const std::string kTrailer =
    "0066000300"
    "01E240";

TEST(EventRepliesTest, GateValueIsTheFirstFourDataCharacters) {
    // The gate value is only the first four data characters after the header. Fewer than four, a
    // non-hex character, or a frame too short for its header gives nullopt.
    EXPECT_EQ(readGateValue(reply("0001")), 1);
    EXPECT_EQ(readGateValue(reply("0000")), 0);
    EXPECT_EQ(readGateValue(reply("FFFF", kPellora)), 0xFFFF);
    EXPECT_EQ(readGateValue(reply("00")), std::nullopt);    // cut short
    EXPECT_EQ(readGateValue(reply("00G1")), std::nullopt);  // not hexadecimal
    EXPECT_EQ(readGateValue(std::vector<std::uint8_t>{0x85, '1'}), std::nullopt);
}

struct CounterCase {
    const char* name;
    std::string data;
    Lines lines;
};

// Each record is a 4-digit hex id and an 8-digit hex value; "0001E240" is 123456 and "000014C9" is
// 5321. Ids print as at least four decimal digits (0xFFFF as 65535), values right-aligned to ten.
TEST(EventRepliesTest, OperationCountersAreWholeRecordsOnly) {
    const CounterCase cases[] = {
        {"two records",
         "0001"
         "0001E240"
         "0002"
         "000014C9",
         {"0001 :     123456", "0002 :       5321"}},
        {"largest value",
         "FFFF"
         "FFFFFFFF",
         {"65535 : 4294967295"}},
        {"empty", "", {}},
        {"a record cut short stops the list",
         "0001"
         "0001E240"
         "0002"
         "0000",
         {"0001 :     123456"}},
        {"a non-hex record stops the list",
         "0001"
         "0000000X"
         "0002"
         "00000001",
         {}},
    };
    for (const CounterCase& c : cases) {
        EXPECT_EQ(counterRows(reply(c.data)), c.lines) << c.name;
        // The same data behind the 4-byte header must give the same rows as behind the 7-byte one.
        EXPECT_EQ(counterRows(reply(c.data, kPellora)), c.lines) << c.name << ", short header";
    }
}

// Each record is a 4-digit hex code and a 4-digit hex count. 1xx go to group 0, 2xx to group 1 and
// 6xx to group 5; 99 and 700 fit no group. The trailing "1234" is not a whole record and is
// ignored.
TEST(EventRepliesTest, EventCountersGoToTheGroupOfTheirHundreds) {
    // 101 (0x65) x 12, 700 (0x2BC) dropped, 99 (0x63) dropped, 250 and 601.
    const auto groups =
        eventRows(reply("0065000C"
                        "02BC0001"
                        "00630002"
                        "00FA0003"
                        "02590004"
                        "1234"));
    EXPECT_EQ(groups[0], Lines{"0101 : 00012"});
    EXPECT_EQ(groups[1], Lines{"0250 : 00003"});
    EXPECT_EQ(groups[5], Lines{"0601 : 00004"});
    for (std::size_t g : {2u, 3u, 4u}) EXPECT_TRUE(groups[g].empty()) << g;
    // A non-hex count drops the record.
    EXPECT_TRUE(readEventCounters(reply("0065zz0C"))[0].empty());
}

TEST(EventRepliesTest, RecordsHoldTheNumbersTheRowsShow) {
    EXPECT_EQ(readOperationCounters(reply("FFFF"
                                          "FFFFFFFF"
                                          "0002"
                                          "000014C9")),
              (std::vector<OperationCounter>{{0xFFFF, 0xFFFFFFFF}, {2, 5321}}));
    EXPECT_EQ(readEventCounters(reply("0065000C"
                                      "0066FFFF"))[0],
              (std::vector<EventCounter>{{101, 12}, {102, 0xFFFF}}));
    const TraceBuffer trace =
        readTraceBuffer(reply("0065"
                              "0BC10300050C"
                              "07D1050c" +
                              kTrailer));
    // Entries are numbered from their count down to 1. Code 101 carries no payload, 2001 carries
    // two bytes and 3009 four; lower-case hex ("0c") is read as 12.
    EXPECT_EQ(trace.entries, (std::vector<TraceEntry>{{3, 101, {}}, {2, 3009, {3, 0, 5, 12}}, {1, 2001, {5, 12}}}));
    EXPECT_EQ(trace.trailer, (TraceTrailer{102, 3, 123456}));
    // Data shorter than the 16-character trailer yields no trailer.
    EXPECT_EQ(readTraceBuffer(reply("0065")).trailer, std::nullopt);
}

struct TraceCase {
    const char* name;
    int family;
    std::string data;
    Lines lines;
};

// Payload bytes per code: 2001 two, 3003 one, 3007 three, 3009 four; other codes none. 2001 "050C"
// shows as 12.05 (second byte, then first); 3007 "020710" shows as 02:16.07.
TEST(EventRepliesTest, TraceBufferEntriesAreNumberedDownToOneAndEndWithTheTrailer) {
    const TraceCase cases[] = {
        {"entries of every payload length",
         kTessiva,
         "0065"
         "07D1050C"
         "0BBB1A"
         "0BBF020710"
         "0BC10300050C"
         "1B6D" +
             kTrailer,
         {"006:0101", "005:2001 : 12.05", "004:3003 : 26", "003:3007 : 02:16.07", "002:3009 : 0.03 <-> 12.05",
          "001:7021", "000:0102 : 0003 at 123456 min. Last Element Pos:12.05"}},
        {"trailer only", kTessiva, kTrailer, {"000:0102 : 0003 at 123456 min"}},
        {"empty data part", kTessiva, "", {}},
        {"data shorter than the trailer", kVarnis, "0065000", {}},
        {"a code outside the payload table takes four characters",
         kVarnis,
         "0BBA"
         "07D2"
         "0310" +
             kTrailer,
         {"002:3002", "001:2002 : 16.03", "000:0102 : 0003 at 123456 min. Last Element Pos:16.03"}},
        {"the last element position wins; dashes do not count",
         kTessiva,
         "07D1050C"
         "07D20103"
         "07D10000" +
             kTrailer,
         {"003:2001 : 12.05", "002:2002 : 3.01", "001:2001 : --.--",
          "000:0102 : 0003 at 123456 min. Last Element Pos:3.01"}},
        {"Pellora positions",
         kPellora,
         "07D1FFFF"
         "07D10000"
         "07D10300"
         "0BC10300050C"
         "0BBB00"
         "0BBB1A" +
             kTrailer,
         {"006:2001 : --.--", "005:2001 : MS", "004:2001 : D3", "003:3009 : D3 <-> 12.05", "002:3003 : MS",
          "001:3003 : DA", "000:0102 : 0003 at 123456 min. Last Element Pos:D3"}},
        {"Pellora three bytes",
         kPellora,
         "0BBF000701"
         "0BBF030000" +
             kTrailer,
         {"002:3007 : MS:1.07", "001:3007 : D3:MS", "000:0102 : 0003 at 123456 min"}},
        {"Tessiva one byte zero", kTessiva, "0BBB00" + kTrailer, {"001:3003 : --", "000:0102 : 0003 at 123456 min"}},
        {"a payload running into the trailer ends the entries",
         kTessiva,
         "0065"
         "07D1"
         "05" +
             kTrailer,
         {"001:0101", "000:0102 : 0003 at 123456 min"}},
        {"a non-hex code ends the entries",
         kTessiva,
         "0065"
         "0X65"
         "0066" +
             kTrailer,
         {"001:0101", "000:0102 : 0003 at 123456 min"}},
        {"a non-hex trailer is not shown",
         kTessiva,
         "0065"
         "0066000300"
         "01E2G0",
         {"001:0101"}},
    };
    for (const TraceCase& c : cases) EXPECT_EQ(traceRows(reply(c.data, c.family), c.family), c.lines) << c.name;
}

TEST(EventRepliesTest, ReadersStopAtTheFramesEnd) {
    // Frames without a terminator or too short for their header give nothing.
    const std::vector<std::uint8_t> cut{0x85, '1', '2', '3', '0', '0', '0', '0', '0', '6'};
    // Without a terminator the whole frame is rejected and an empty TraceBuffer is returned.
    EXPECT_EQ(readTraceBuffer(cut), TraceBuffer{});
    EXPECT_TRUE(readOperationCounters(std::vector<std::uint8_t>{0x85}).empty());
    // Bytes behind the terminator belong to no reply.
    auto behind = reply("0065000C");
    for (char c : std::string("0066000D")) behind.push_back(static_cast<std::uint8_t>(c));
    // "0066000D" after the terminator is not read as a second record.
    EXPECT_EQ(eventRows(behind)[0], Lines{"0101 : 00012"});
}

TEST(EventRepliesTest, DescriptionsFollowTheListPosition) {
    // Ids follow each code's position in the description list, not the code's value: 0 is first,
    // 101 next, 2 at offset 146, 290 at 194. A code not in the list, such as 7021, gets the
    // no-description text.
    EXPECT_EQ(eventDescriptionId(0), ids::kIdsEventDescriptionFirst);
    EXPECT_EQ(eventDescriptionId(101), ids::kIdsEventDescriptionFirst + 1);
    EXPECT_EQ(eventDescriptionId(2), ids::kIdsEventDescriptionFirst + 146);
    EXPECT_EQ(eventDescriptionId(290), ids::kIdsEventDescriptionFirst + 194);
    EXPECT_EQ(eventDescriptionId(7021), ids::kIdsNoDescription);
}

}  // namespace
}  // namespace functions
