#include "CV24WatchThread.h"

#include <array>
#include <cstdint>

#include "V24.h"

namespace serial {

CV24WatchThread::~CV24WatchThread() = default;

int CV24WatchThread::run() {
    using platform::comm::WaitResult;
    platform::comm::CommPort& port = *m_owner.m_port;
    std::array<std::uint8_t, V24::kChunkSize> chunk{};
    bool goneReported = false;

    while (m_owner.m_connected.load()) {
        switch (port.waitReceive(V24::kWaitBound)) {
        case WaitResult::Received:
            while (m_owner.m_connected.load()) {
                const std::size_t n = m_owner.ReadBlock(chunk);
                if (n == 0) break;
                m_owner.AppendReceived(std::span(chunk).first(n));
                m_owner.CommEvent();
            }
            break;
        case WaitResult::Gone:
            // Every later wait also says Gone, but only after its bound: no spinning, and
            // the technician hears of it once.
            if (!goneReported) {
                goneReported = true;
                m_owner.ReportGone();
            }
            break;
        case WaitResult::TimedOut:
        case WaitResult::Woken: break;
        }
    }
    return 0;
}

}  // namespace serial
