#include "VirtualWireEnd.h"

#include <algorithm>
#include <utility>

#include "CharacterTime.h"
#include "ReceiveQueue.h"
#include "WireState.h"

namespace platform::comm {

using detail::WireClock;
using detail::WireSide;

namespace {

// Moves the bytes that have reached this side off the wire; XON/XOFF act on this
// side's writer instead of arriving as data when it watches for them.
void settle(WireSide& side, WireClock::time_point now) {
    while (!side.inbound.empty() && side.inbound.front().arrivesAt <= now) {
        const std::uint8_t value = side.inbound.front().value;
        side.inbound.pop_front();
        if (side.settings.xonXoffOutput && (value == kXoff || value == kXon)) {
            side.outputPaused = value == kXoff;
        } else {
            side.received.push_back(value);
        }
    }
}

// The deadline, or earlier when the next byte on its way to this side is due.
WireClock::time_point wakeTime(const WireSide& side, WireClock::time_point deadline) {
    if (side.inbound.empty()) {
        return deadline;
    }
    return std::min(deadline, side.inbound.front().arrivesAt);
}

// Tells the other side that this side's lines changed, when it watches them.
void announceLinesChanged(WireSide& watcher) {
    if (watcher.watchingPeerLines) {
        watcher.peerLinesChanged = true;
    }
}

bool validSettings(const LineSettings& s) {
    return s.baud > 0 && s.dataBits >= 5 && s.dataBits <= 8 &&
           (s.parity == 'N' || s.parity == 'E' || s.parity == 'O') && (s.stopBits == 1 || s.stopBits == 2);
}

}  // namespace

VirtualWireEnd::VirtualWireEnd(std::shared_ptr<detail::WireState> wire, std::size_t side)
    : wire_(std::move(wire)), side_(side), peer_(1 - side) {}

VirtualWireEnd::~VirtualWireEnd() { unplug(); }

platform::Result<void> VirtualWireEnd::configure(const LineSettings& settings) {
    if (!validSettings(settings)) {
        return platform::failure(kImpossibleSettings);
    }
    std::lock_guard lock(wire_->mutex);
    WireSide& me = wire_->sides[side_];
    if (me.settings.xonXoffOutput != settings.xonXoffOutput) {
        announceLinesChanged(wire_->sides[peer_]);
    }
    me.settings = settings;
    if (!settings.xonXoffOutput) {
        me.outputPaused = false;
    }
    wire_->changed.notify_all();
    return {};
}

bool VirtualWireEnd::setModemLine(bool WireSide::*line, bool on) {
    std::lock_guard lock(wire_->mutex);
    if (std::exchange(wire_->sides[side_].*line, on) != on) {
        announceLinesChanged(wire_->sides[peer_]);
    }
    wire_->changed.notify_all();
    return !wire_->cut;
}

bool VirtualWireEnd::setDtr(bool on) { return setModemLine(&WireSide::dtr, on); }

bool VirtualWireEnd::setRts(bool on) { return setModemLine(&WireSide::rts, on); }

bool VirtualWireEnd::peerDtr() const {
    std::lock_guard lock(wire_->mutex);
    return wire_->sides[peer_].dtr;
}

bool VirtualWireEnd::peerRts() const {
    std::lock_guard lock(wire_->mutex);
    return wire_->sides[peer_].rts;
}

FarEndLines VirtualWireEnd::farEndLines() {
    std::lock_guard lock(wire_->mutex);
    WireSide& me = wire_->sides[side_];
    me.watchingPeerLines = true;
    me.peerLinesChanged = false;
    const WireSide& peer = wire_->sides[peer_];
    return {peer.dtr, peer.rts, peer.settings.xonXoffOutput};
}

WaitResult VirtualWireEnd::waitReceive(std::chrono::milliseconds bound) {
    const auto deadline = WireClock::now() + bound;
    std::unique_lock lock(wire_->mutex);
    WireSide& me = wire_->sides[side_];
    for (;;) {
        const auto now = WireClock::now();
        settle(me, now);
        if (me.wakeRequested) {
            me.wakeRequested = false;
            return me.goneReported ? WaitResult::Gone : WaitResult::Woken;
        }
        if (std::exchange(me.peerLinesChanged, false)) {
            return WaitResult::Woken;
        }
        if (!me.received.empty()) {
            return WaitResult::Received;
        }
        if (wire_->cut && !me.goneReported) {
            me.goneReported = true;
            return WaitResult::Gone;
        }
        if (now >= deadline) {
            return me.goneReported ? WaitResult::Gone : WaitResult::TimedOut;
        }
        wire_->changed.wait_until(lock, wakeTime(me, deadline));
    }
}

void VirtualWireEnd::wake() {
    std::lock_guard lock(wire_->mutex);
    wire_->sides[side_].wakeRequested = true;
    wire_->changed.notify_all();
}

std::size_t VirtualWireEnd::bytesWaiting() {
    std::lock_guard lock(wire_->mutex);
    WireSide& me = wire_->sides[side_];
    settle(me, WireClock::now());
    return me.received.size();
}

std::size_t VirtualWireEnd::read(std::span<std::uint8_t> out) {
    std::lock_guard lock(wire_->mutex);
    WireSide& me = wire_->sides[side_];
    settle(me, WireClock::now());
    const std::size_t n = takeReceived(me.received, out);
    if (n > 0) {
        wire_->changed.notify_all();  // room for a waiting writer
    }
    return n;
}

std::size_t VirtualWireEnd::write(std::span<const std::uint8_t> data, std::chrono::milliseconds totalTimeout) {
    const auto deadline = WireClock::now() + totalTimeout;
    std::unique_lock lock(wire_->mutex);
    WireSide& me = wire_->sides[side_];
    WireSide& peer = wire_->sides[peer_];
    std::size_t written = 0;
    while (written < data.size() && !wire_->cut) {
        const auto now = WireClock::now();
        settle(me, now);  // an XOFF or XON from the peer may have arrived
        if (!(me.settings.xonXoffOutput && me.outputPaused)) {
            const std::size_t underWay = peer.inbound.size() + peer.received.size();
            const std::size_t room = wire_->capacity > underWay ? wire_->capacity - underWay : 0;
            const std::size_t n = std::min(room, data.size() - written);
            const auto byteTime = std::chrono::duration_cast<WireClock::duration>(characterTime(me.settings));
            for (std::size_t i = 0; i < n; ++i) {
                auto arrivesAt = now;
                if (wire_->paced) {
                    arrivesAt = std::max(now, me.lastArrival) + byteTime;
                    me.lastArrival = arrivesAt;
                }
                peer.inbound.push_back({arrivesAt, data[written + i]});
            }
            if (n > 0) {
                written += n;
                wire_->changed.notify_all();
                continue;
            }
        }
        if (now >= deadline) {
            break;
        }
        wire_->changed.wait_until(lock, wakeTime(me, deadline));
    }
    return written;
}

void VirtualWireEnd::purge() {
    std::lock_guard lock(wire_->mutex);
    const auto now = WireClock::now();
    WireSide& me = wire_->sides[side_];
    settle(me, now);
    me.received.clear();
    // Our bytes still on the wire have not left the transmitter yet: they go too.
    auto& outbound = wire_->sides[peer_].inbound;
    outbound.erase(
        std::find_if(outbound.begin(), outbound.end(), [now](const detail::WireByte& b) { return b.arrivesAt > now; }),
        outbound.end());
    me.lastArrival = outbound.empty() ? WireClock::time_point{} : outbound.back().arrivesAt;
    wire_->changed.notify_all();
}

std::uint32_t VirtualWireEnd::takeErrors() {
    std::lock_guard lock(wire_->mutex);
    return std::exchange(wire_->sides[side_].errors, 0U);
}

void VirtualWireEnd::injectLineErrors(std::uint32_t errors) {
    std::lock_guard lock(wire_->mutex);
    wire_->sides[side_].errors |= errors;
}

void VirtualWireEnd::unplug() {
    std::lock_guard lock(wire_->mutex);
    wire_->cut = true;
    const auto now = WireClock::now();
    for (WireSide& side : wire_->sides) {
        settle(side, now);  // what has arrived stays readable
        side.inbound.clear();
    }
    wire_->changed.notify_all();
}

void VirtualWireEnd::setPaced(bool paced) {
    std::lock_guard lock(wire_->mutex);
    wire_->paced = paced;
}

WireClock::time_point VirtualWireEnd::arrivalsDoneAt() const {
    std::lock_guard lock(wire_->mutex);
    const auto& inbound = wire_->sides[side_].inbound;
    return std::max(WireClock::now(), inbound.empty() ? WireClock::time_point{} : inbound.back().arrivesAt);
}

}  // namespace platform::comm
