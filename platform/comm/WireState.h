#pragma once
// State shared by the two ends of a virtual wire. One lock guards both directions;
// every change is announced on one condition variable, and every wait also wakes when
// the next paced byte is due, so no timed event needs a notification.

#include <array>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>

#include "CommPort.h"

namespace platform::comm::detail {

using WireClock = std::chrono::steady_clock;

struct WireByte {
    WireClock::time_point arrivesAt;
    std::uint8_t value;
};

struct WireSide {
    LineSettings settings;
    bool dtr = false;
    bool rts = false;
    bool outputPaused = false;  // the peer sent XOFF and this side watches for it
    bool wakeRequested = false;
    // This side has asked for the peer's lines; a change of them since ends its wait.
    bool watchingPeerLines = false;
    bool peerLinesChanged = false;
    bool goneReported = false;
    std::uint32_t errors = 0;
    std::deque<WireByte> inbound;         // sent by the peer, still on the wire
    std::deque<std::uint8_t> received;    // arrived, waiting to be read
    WireClock::time_point lastArrival{};  // when this side's last sent byte reaches the peer
};

struct WireState {
    std::mutex mutex;
    std::condition_variable changed;
    std::size_t capacity = 4096;  // bytes on the wire plus waiting at the receiver, per direction
    bool paced = false;
    bool cut = false;
    std::array<WireSide, 2> sides;
};

}  // namespace platform::comm::detail
