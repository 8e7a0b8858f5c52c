#pragma once
// Serves a simulated line on a comm-port endpoint from a thread of its own: waits for
// received bytes, lets the devices hear them, and writes their answers with the pauses
// they ask for. While a pause runs the server keeps listening, so a request that comes
// meanwhile is heard at once; its answer queues behind the ones already planned, as on
// a real shared line. The thread ends when the server is destroyed (or stop() is
// called) or when the port reports that its device is gone.
//
// The devices also learn of changes of the tool's modem-control outputs and flow
// control, as far as the port shows them (CommPort::farEndLines): the virtual wire
// shows DTR, RTS and XON/XOFF and announces each change at once; a pseudo-terminal
// shows none of them. A change seen together with bytes is passed on before them.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <span>
#include <thread>
#include <vector>

#include "platform/comm/CommPort.h"
#include "sim/SimulatedLine.h"

namespace sim {

class LineServer {
public:
    enum class Direction { Heard, Sent };
    // Called on the server thread for every block read from or written to the port.
    using Trace = std::function<void(Direction, std::span<const std::uint8_t>)>;

    LineServer(platform::comm::CommPort& port, SimulatedLine& line, Trace trace = {});
    ~LineServer();
    LineServer(const LineServer&) = delete;
    LineServer& operator=(const LineServer&) = delete;

    // Ends the thread and waits for it; idempotent.
    void stop();

    // Any thread: the devices hear of these tool lines as if the port had shown them,
    // for a port that shows none (a pseudo-terminal). Each announcement counts as a
    // change, even of lines as they were (the tool dropped and raised them again, as each
    // download does). Later changes the port shows still count.
    void announceLines(const ToolLines& lines);

private:
    using Clock = std::chrono::steady_clock;

    void run();
    void noticeLines();
    void hearWaiting();
    void enqueue(TransmissionPlan plan);
    void sendDue();
    std::chrono::milliseconds waitBound() const;

    platform::comm::CommPort& port_;
    SimulatedLine& line_;
    Trace trace_;
    // Server thread only: the planned transmissions, and when the first of them is due.
    // Each pause counts from the actual write of the transmission before it, so the gap
    // on the line is never shorter than planned, however late the thread runs.
    std::deque<Transmission> queue_;
    Clock::time_point frontDue_{};
    ToolLines lines_;  // server thread only: as the devices last heard of them
    std::mutex announcedLock_;
    std::optional<ToolLines> announced_;  // guarded by announcedLock_
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

}  // namespace sim
