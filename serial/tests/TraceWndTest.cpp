// The trace window: records handed over on other threads become rows on the user-
// interface thread, 200 at most, the oldest dropped first; each row is drawn as hex
// columns, three lines, the text part and the sequence number; clear and hide.
#include "serial/CTraceWnd.h"

#include <gtest/gtest.h>

#include <thread>

#include "platform/RecordingDrawContext.h"
#include "resources/ids/SerialIds.h"
#include "serial/testing/SerialAppTest.h"

namespace serial::testing {
namespace {

using Op = platform::RecordingDrawContext::Op;

TraceRecord record(std::initializer_list<std::uint8_t> bytes, std::uint32_t sequence) {
    TraceRecord r;
    r.count = static_cast<std::uint8_t>(bytes.size());
    std::copy(bytes.begin(), bytes.end(), r.data.begin());
    r.sequence = sequence;
    return r;
}

class TraceWndTest : public SerialAppTest {
protected:
    void SetUp() override { ASSERT_TRUE(trace.Create(0, {})); }
    void TearDown() override { trace.destroyWindow(); }

    platform::ListBox& rows() { return trace.channel().recordList(); }
    const TraceRecord& row(int index) { return *reinterpret_cast<const TraceRecord*>(rows().getItemData(index)); }
    // Hands the records over from a thread of its own, as a line's watch thread does,
    // and lets the user-interface thread append them.
    void handOver(std::uint32_t first, std::uint32_t last) {
        std::thread watch([&] {
            for (std::uint32_t n = first; n <= last; ++n) trace.channel().AddRecord(record({0x31}, n));
        });
        watch.join();
        pump();
    }
    std::vector<Op> drawRow(int index) {
        platform::RecordingDrawContext dc;
        const int top = rows().topIndex();
        rows().setTopIndex(index);
        rows().paintRows(dc, rows().rect().width(), CChannelWnd::kRowHeight);
        rows().setTopIndex(top);
        return dc.ops();
    }

    CTraceWnd trace;
};

TEST_F(TraceWndTest, WindowHasItsTitleButtonsAndChannel) {
    EXPECT_EQ(trace.text(), text(ids::kIdsTraceTitle));
    EXPECT_TRUE(trace.isVisible());
    EXPECT_EQ(trace.rect(), (platform::Rect{100, 50, 440, 350}));
    EXPECT_EQ(trace.channel().rect(), (platform::Rect{9, 9, 331, 241}));
    EXPECT_EQ(trace.channel().id(), ids::kIdcTraceFrame);
    EXPECT_EQ(rows().rect(), (platform::Rect{3, 3, 319, 229}));
    EXPECT_EQ(rows().rowHeight(), CChannelWnd::kRowHeight);
}

TEST_F(TraceWndTest, RecordsFromAWatchThreadAreAppendedAndThe201stDropsTheOldest) {
    handOver(1, 200);
    ASSERT_EQ(rows().count(), 200);
    handOver(201, 201);
    ASSERT_EQ(rows().count(), 200);
    EXPECT_EQ(row(0).sequence, 2u);
    EXPECT_EQ(row(199).sequence, 201u);
    // The newest row is in view at the bottom: 9 rows of 24 pixels fit in the list.
    EXPECT_EQ(rows().topIndex(), 200 - (rows().rect().height() / CChannelWnd::kRowHeight));
}

TEST_F(TraceWndTest, RowShowsHexColumnsLinesTextUpToTheZeroAndTheSequenceModulo1000) {
    trace.channel().AddRecord(record({0x41, 0x00, 0x42}, 1234));
    trace.channel().AddRecord(record({0x85, 0x31}, 7));
    pump();
    const std::vector<Op> ops = drawRow(0);
    const int y = ((CChannelWnd::kRowHeight - platform::RecordingDrawContext::kLineHeight) / 2) - 1;
    const platform::Color green = platform::rgb(0, 128, 64);
    const platform::Color black = platform::rgb(0, 0, 0);
    const platform::Color gray = platform::rgb(128, 128, 128);
    std::vector<std::tuple<std::string, int, platform::Color>> texts;
    std::vector<platform::Rect> lines;
    for (const Op& op : ops) {
        if (op.kind == Op::Kind::Text) {
            EXPECT_EQ(op.rect.top, y) << op.text;
            EXPECT_EQ(op.background, platform::rgb(192, 192, 192)) << op.text;
            texts.emplace_back(op.text, op.rect.left, op.color);
        }
        if (op.kind == Op::Kind::Line) {
            EXPECT_EQ(op.color, black);
            lines.push_back(op.rect);
        }
    }
    EXPECT_EQ(texts,
              (std::vector<std::tuple<std::string, int, platform::Color>>{
                  {"41", 40, black}, {"00", 60, green}, {"42", 80, black}, {"A", 210, gray}, {"234", 25, black}}));
    EXPECT_EQ(ops.back().align & platform::kAlignRight, platform::kAlignRight);
    const int bottom = CChannelWnd::kRowHeight;
    EXPECT_EQ(lines, (std::vector<platform::Rect>{{32, bottom + 1, 32, -1},
                                                  {205, bottom + 1, 205, -1},
                                                  {0, bottom - 1, rows().rect().width(), bottom - 1}}));

    std::vector<std::pair<std::string, platform::Color>> second;
    for (const Op& op : drawRow(1)) {
        if (op.kind == Op::Kind::Text) second.emplace_back(op.text, op.color);
    }
    EXPECT_EQ(second[0], (std::pair<std::string, platform::Color>{"85", green}));
    EXPECT_EQ(second[1], (std::pair<std::string, platform::Color>{"31", black}));
    EXPECT_EQ(second[2].first, ".1");
}

TEST_F(TraceWndTest, ClearEmptiesTheListAndTheNextRecordAppends) {
    handOver(1, 5);
    trace.windowProc(platform::msg::Command, platform::makeCommandParam(ids::kIdcTraceClear, 0), 0);
    EXPECT_EQ(rows().count(), 0);
    handOver(6, 6);
    ASSERT_EQ(rows().count(), 1);
    EXPECT_EQ(row(0).sequence, 6u);
}

TEST_F(TraceWndTest, CloseBoxAndHideOnlyHideTheWindowWithItsRows) {
    handOver(1, 3);
    trace.requestClose();
    pump();
    EXPECT_TRUE(trace.exists());
    EXPECT_FALSE(trace.isVisible());
    trace.show(true);
    trace.windowProc(platform::msg::Command, platform::makeCommandParam(ids::kIdcTraceHide, 0), 0);
    EXPECT_FALSE(trace.isVisible());
    EXPECT_EQ(rows().count(), 3);
}

TEST_F(TraceWndTest, RecordsForAGoneWindowAreDropped) {
    trace.destroyWindow();
    trace.channel().AddRecord(record({0x31}, 1));
    pump();
    EXPECT_EQ(rows().count(), 0);
}

}  // namespace
}  // namespace serial::testing
