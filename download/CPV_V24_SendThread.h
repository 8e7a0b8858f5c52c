#pragma once
// The send thread of the PV download: pushes the image file out line after line while
// the user-interface thread stays free for the monitor's answers. It runs until its
// stream has no line left or the stop flag is set; the stream sets the flag, waits for
// the end (dispatching messages: the thread may be waiting for the progress dialog) and
// deletes the thread object.

#include <atomic>

#include "platform/Thread.h"

namespace download {
class PvImageStream;
}

class CPV_V24_SendThread final : public platform::Thread {
public:
    explicit CPV_V24_SendThread(download::PvImageStream& owner) : m_pOwner(&owner) {}
    ~CPV_V24_SendThread() override;

    // Any thread: the thread ends after the line or piece it is sending.
    void RequestStop() { m_bStop = true; }
    bool StopRequested() const { return m_bStop.load(); }

protected:
    int run() override;

private:
    download::PvImageStream* m_pOwner;
    std::atomic<bool> m_bStop{false};
};
