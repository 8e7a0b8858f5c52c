/*
 * Runs the trace channel in two stages. AddRecord, on any thread, queues records under
 * m_pendingLock and posts kRecordsArrived once per batch. onMessage, on the user-interface thread,
 * calls appendPending, which drains the queue into rows. Each list row carries a raw pointer to a
 * record owned by m_rows, and drawRow paints that record. onCreate publishes the receiver only
 * once the list exists, and onDestroy withdraws it first, so records arriving afterwards are
 * dropped.
 */
#include "CChannelWnd.h"

#include <algorithm>

#include "TraceColors.h"
#include "platform/Application.h"
#include "platform/Control.h"
#include "platform/TextFormat.h"
#include "resources/ids/SerialIds.h"

namespace serial {
namespace {

// Posted to the channel when records wait to be appended.
constexpr std::uint32_t kRecordsArrived = platform::kWmUser + 200;

// Horizontal pixel offsets inside a row, measured from its left edge.
constexpr int kSequenceRight = 25;
constexpr int kFirstHexColumn = 40;
constexpr int kHexColumnWidth = 20;
constexpr int kHexSeparator = 32;
constexpr int kTextSeparator = 205;
constexpr int kTextColumn = 210;

// Zero bytes and bytes with the high bit set are drawn in kFrameByteText; all other bytes use
// kByteText.
bool isFrameByte(std::uint8_t byte) { return byte == 0x00 || byte >= 0x80; }

}  // namespace

CChannelWnd::CChannelWnd() : m_list(kResStyleOwnerDraw | kResStyleHScroll) {}

CChannelWnd::~CChannelWnd() = default;

bool CChannelWnd::onCreate() {
    const platform::Rect r = rect();
    // Insets the list by 3 pixels on each side, clamped at zero so a tiny window gives an empty
    // list rather than a negative size.
    const ResControl entry{ids::kIdcTraceList,
                           kResListBox,
                           m_list.style(),
                           3,
                           3,
                           static_cast<std::int16_t>(std::max(0, r.width() - 6)),
                           static_cast<std::int16_t>(std::max(0, r.height() - 6)),
                           ""};
    if (!m_list.createControl(*this, entry)) return false;
    // The receiver is set only after the list is created, so no posted wake can reach a window
    // whose list is missing.
    const std::lock_guard lock(m_pendingLock);
    m_pendingReceiver = handle();
    return true;
}

void CChannelWnd::onDestroy() {
    {
        const std::lock_guard lock(m_pendingLock);
        m_pendingReceiver = 0;
        m_pending.clear();
        m_wakePosted = false;
    }
    ClearRecords();
}

// The record is queued under the lock, but the message is posted after the lock is released. Only
// the call that finds m_wakePosted false posts anything.
void CChannelWnd::AddRecord(TraceRecord record) {
    platform::Handle wake = 0;
    {
        const std::lock_guard lock(m_pendingLock);
        if (m_pendingReceiver == 0) return;
        m_pending.push_back(record);
        if (!m_wakePosted) {
            m_wakePosted = true;
            wake = m_pendingReceiver;
        }
    }
    // One message per batch: the user-interface thread takes all that waits by then.
    if (wake != 0) platform::postMessage(wake, kRecordsArrived, 0, 0);
}

// Swapping the queue out keeps the lock short. Clearing m_wakePosted in the same section means a
// record queued after the swap posts a fresh message.
void CChannelWnd::appendPending() {
    std::vector<TraceRecord> arrived;
    {
        const std::lock_guard lock(m_pendingLock);
        arrived.swap(m_pending);
        m_wakePosted = false;
    }
    for (const TraceRecord& record : arrived) appendRow(record);
    // The newest row at the bottom of the list.
    const int rowsShown = std::max(1, m_list.rect().height() / kRowHeight);
    m_list.setTopIndex(std::max(0, m_list.count() - rowsShown));
}

void CChannelWnd::appendRow(const TraceRecord& record) {
    // The list string is deleted before its record is released, so the list never points at freed
    // memory.
    if (m_list.count() >= kMaxRows) {
        m_list.deleteString(0);
        m_rows.pop_front();
    }
    m_rows.push_back(std::make_unique<TraceRecord>(record));
    m_list.addItemData(reinterpret_cast<std::uintptr_t>(m_rows.back().get()));
}

void CChannelWnd::ClearRecords() {
    // Counts by the list, removing from the list and m_rows together so both stay in step.
    while (m_list.count() > 0) {
        m_list.deleteString(0);
        m_rows.pop_front();
    }
}

platform::LResult CChannelWnd::onMessage(std::uint32_t message, platform::WParam wParam, platform::LParam lParam) {
    switch (message) {
    case kRecordsArrived: appendPending(); return 0;
    case platform::msg::MeasureItem: return kRowHeight;
    case platform::msg::DrawItem: drawRow(*reinterpret_cast<const platform::DrawItem*>(lParam)); return 1;
    case platform::msg::ControlColor: {
        auto& color = *reinterpret_cast<platform::ControlColor*>(lParam);
        color.text = kByteText;
        color.background = kRowBackground;
        color.set = true;
        return 1;
    }
    default: break;
    }
    return CWnd3D::onMessage(message, wParam, lParam);
}

void CChannelWnd::drawRow(const platform::DrawItem& item) {
    // Only full redraws of rows that carry a record are painted.
    if (item.action != platform::DrawItem::Action::DrawEntire || item.dc == nullptr || item.itemData == 0) return;
    const auto& record = *reinterpret_cast<const TraceRecord*>(item.itemData);
    platform::DrawContext& dc = *item.dc;
    const platform::Rect& r = item.rect;

    dc.setBackgroundColor(kRowBackground);
    // Centres the text in the row: a 24-pixel row with 16-pixel text gives a y of top + 3.
    const int y = r.top + ((r.height() - dc.textMetrics().height) / 2) - 1;

    dc.setTextAlign(platform::kAlignLeft | platform::kAlignTop);
    const auto bytes = record.bytes();
    // Byte k goes at left + 40 + 20k, so byte 3 is drawn at pixel 100.
    for (std::size_t k = 0; k < bytes.size(); ++k) {
        dc.setTextColor(isFrameByte(bytes[k]) ? kFrameByteText : kByteText);
        dc.textOut(r.left + kFirstHexColumn + kHexColumnWidth * static_cast<int>(k), y,
                   platform::formatText("%02x", static_cast<unsigned>(bytes[k])));
    }

    dc.setPen(kByteText);
    dc.moveTo(r.left + kHexSeparator, r.bottom + 1);
    dc.lineTo(r.left + kHexSeparator, r.top - 1);
    dc.moveTo(r.left + kTextSeparator, r.bottom + 1);
    dc.lineTo(r.left + kTextSeparator, r.top - 1);
    dc.moveTo(r.left, r.bottom - 1);
    dc.lineTo(r.right, r.bottom - 1);

    dc.setTextColor(kCharacterText);
    dc.textOut(r.left + kTextColumn, y, record.text());

    dc.setTextColor(kByteText);
    dc.setTextAlign(platform::kAlignRight | platform::kAlignTop);
    // Shows the last three digits, right-aligned: sequence 12345 shows as 345.
    dc.textOut(r.left + kSequenceRight, y,
               platform::formatText("%ld", static_cast<long>(static_cast<std::int32_t>(record.sequence) % 1000)));
}

}  // namespace serial
