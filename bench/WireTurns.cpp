/*
 * Turns the byte stretches recorded from a paced port into a split of one exchange's time: wire
 * time, the device's turns, the tool's turns, and what came before and after. add and reset change
 * the stretch list under the mutex, so the port's observer can keep recording while split reads
 * it. split takes the same lock and walks the list once, in the order the stretches were added,
 * treating the one before as the other side of each turn. TurnSplit's methods then derive the
 * ratio, the tool's sum and median and the report text from the fields split filled.
 */
#include "WireTurns.h"

#include <algorithm>
#include <cstdio>

namespace bench {

using Direction = sim::PacedPort::Direction;

double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// For example, a 120 ms exchange against 100 ms of wire and 20 ms of device turns gives 1.0.
double TurnSplit::ratio() const { return ms(exchange) / ms(wire + device); }

Clock::duration TurnSplit::toolSum() const {
    Clock::duration sum{};
    for (const auto turn : tool) sum += turn;
    return sum;
}

Clock::duration TurnSplit::toolMedian() const {
    if (tool.empty()) return {};
    std::vector<Clock::duration> sorted = tool;
    // Works on a copy so that tool keeps its order for describe's listing; for an even count the
    // upper middle is taken, so four turns give the third smallest.
    std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(sorted.size() / 2), sorted.end());
    return sorted[sorted.size() / 2];
}

std::string TurnSplit::describe() const {
    char text[512];
    std::snprintf(text, sizeof text,
                  "    %zu bytes, wire %.1f ms, device %.1f ms, exchange %.1f ms: ratio %.4f; %zu overlaps, %zu early\n"
                  "    start-up %.1f ms; tool %.1f ms in %zu turns (median %.3f ms); other %.1f ms; end %.1f ms\n",
                  bytes, ms(wire), ms(device), ms(exchange), ratio(), overlaps, early, ms(startUp), ms(toolSum()),
                  tool.size(), ms(toolMedian()), ms(exchange - wire - device - toolSum()), ms(end));
    std::string described = text;
    // Listing each turn only for one to eight turns keeps longer runs to the two summary lines.
    if (!tool.empty() && tool.size() <= 8) {
        described += "    the tool's turns:";
        for (const auto turn : tool) {
            std::snprintf(text, sizeof text, " %.3f ms", ms(turn));
            described += text;
        }
        described += "\n";
    }
    return described;
}

void WireTurns::add(const sim::PacedPort::Stretch& stretch) {
    std::lock_guard lock(mutex_);
    stretches_.push_back(stretch);
}

void WireTurns::reset() {
    std::lock_guard lock(mutex_);
    stretches_.clear();
}

TurnSplit WireTurns::split(Clock::time_point runStart, Clock::time_point runEnd, std::size_t skipToDevice) const {
    std::lock_guard lock(mutex_);
    TurnSplit split;
    // The exchange's first stretch: past the bytes to skip.
    std::size_t first = 0;
    // A stretch towards the device that crosses the count is skipped whole: with skipToDevice 5
    // and stretches of 3 and 4 bytes, both are skipped (3, then 7).
    for (std::size_t skipped = 0; first < stretches_.size() && skipped < skipToDevice; ++first) {
        if (stretches_[first].direction == Direction::ToDevice) skipped += stretches_[first].bytes;
    }
    while (first < stretches_.size() && stretches_[first].direction != Direction::ToDevice) ++first;
    // No request after the skipped bytes: every field stays zero.
    if (first == stretches_.size()) return split;

    const Clock::time_point start = stretches_[first].start;
    // lastEnd takes the latest end rather than the last stretch's, since stretches of the two
    // directions may overlap in time.
    Clock::time_point lastEnd = start;
    const sim::PacedPort::Stretch* previous = nullptr;
    for (std::size_t i = first; i < stretches_.size(); ++i) {
        const sim::PacedPort::Stretch& s = stretches_[i];
        split.bytes += s.bytes;
        split.wire += s.end - s.start;
        lastEnd = std::max(lastEnd, s.end);
        if (s.direction == Direction::ToDevice) {
            split.toDeviceWire += s.end - s.start;
            // Measured from the exchange's start, so it includes the device's turns between the
            // tool's bytes.
            split.toDeviceSpan = std::max(split.toDeviceSpan, s.end - start);
        }
        // The tool wrote while its last request of the exchange was still on the wire: it
        // cannot have had the answer to it. (What went before the exchange awaits none.)
        if (i > first && s.direction == Direction::ToDevice && s.start > s.handedOver) ++split.overlaps;
        if (previous != nullptr && previous->direction != s.direction) {
            // A turn: the other side's last stretch has ended, this one is handed over.
            const Clock::duration gap = s.handedOver - previous->end;
            if (s.direction == Direction::ToDevice) {
                if (gap < Clock::duration::zero()) ++split.early;
                // A negative gap counts as early and adds zero, so it never lowers toolSum or the
                // median.
                split.tool.push_back(std::max(gap, Clock::duration::zero()));
            } else {
                // The device's turn runs to when its answer starts on the wire, not to its
                // hand-over; an answer that began before the request ended adds nothing.
                split.device += std::max(s.start - previous->end, Clock::duration::zero());
            }
        }
        previous = &s;
    }
    // Exchange, start-up and end together cover the run from runStart to runEnd.
    split.exchange = lastEnd - start;
    split.startUp = start - runStart;
    split.end = runEnd - lastEnd;
    return split;
}

}  // namespace bench
