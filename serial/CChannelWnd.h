#pragma once
// The trace window's receive channel: an owner-drawn list of the newest 200 trace
// records, one row each, as hex columns and text. Lines hand their records over on their
// watch threads; the channel appends them on the user-interface thread, which alone
// touches the rows, so appending, dropping the oldest row, clearing and drawing never
// overlap and a row is always gone from the list before its record is released.

#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

#include "CWnd3D.h"
#include "TraceSink.h"
#include "platform/ListBox.h"

namespace platform {
struct DrawItem;
}

namespace serial {

class CChannelWnd : public CWnd3D, public TraceSink {
public:
    static constexpr int kMaxRows = 200;
    static constexpr int kRowHeight = 24;

    CChannelWnd();
    ~CChannelWnd() override;

    // Any thread: the record becomes the newest row as soon as the user-interface thread
    // gets to it; dropped when the channel's window does not exist.
    void AddRecord(TraceRecord record) override;
    // Removes all rows, oldest first, releasing their records.
    void ClearRecords();

    platform::ListBox& recordList() { return m_list; }

protected:
    bool onCreate() override;
    void onDestroy() override;
    platform::LResult onMessage(std::uint32_t message, platform::WParam wParam, platform::LParam lParam) override;

private:
    void appendPending();
    void appendRow(const TraceRecord& record);
    void drawRow(const platform::DrawItem& item);

    platform::ListBox m_list;
    std::deque<std::unique_ptr<TraceRecord>> m_rows;  // the records of the list's rows, oldest first

    std::mutex m_pendingLock;  // guards what the watch threads hand over
    std::vector<TraceRecord> m_pending;
    platform::Handle m_pendingReceiver = 0;  // the window to wake; 0 while none exists
    bool m_wakePosted = false;
};

}  // namespace serial
