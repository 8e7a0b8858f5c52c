/*
 * Filters received bytes. With flow control on, XON and XOFF are consumed and set outputPaused_.
 * With marking on, 0xFF sequences are decoded: FF FF gives one data byte FF; FF 00 x gives x,
 * counted as marked; FF y keeps both bytes. state_ persists across feed calls, so a sequence split
 * between two reads still decodes.
 */
#include "ReceiveFilter.h"

#include "CommPort.h"

namespace platform::comm {

namespace {
constexpr std::uint8_t kMarkEscape = 0xFF;
}

void ReceiveFilter::setFlowControl(bool on) {
    flowControl_ = on;
    if (!on) {
        outputPaused_ = false;
    }
}

void ReceiveFilter::deliver(std::uint8_t byte, std::deque<std::uint8_t>& out) {
    if (flowControl_ && (byte == kXoff || byte == kXon)) {
        outputPaused_ = byte == kXoff;
        return;
    }
    out.push_back(byte);
}

void ReceiveFilter::feed(std::span<const std::uint8_t> raw, std::deque<std::uint8_t>& out) {
    for (std::uint8_t byte : raw) {
        if (marking_ == Marking::Off) {
            deliver(byte, out);
            continue;
        }
        switch (state_) {
        case State::Data:
            if (byte == kMarkEscape) {
                state_ = State::SawEscape;
            } else {
                deliver(byte, out);
            }
            break;
        case State::SawEscape:
            if (byte == 0x00) {
                state_ = State::SawEscapeZero;
            } else if (byte == kMarkEscape) {
                // The escaped 0xFF goes straight to the output and skips the flow check.
                out.push_back(kMarkEscape);
                state_ = State::Data;
            } else {
                // Not a marker the driver writes; keep both bytes rather than lose one.
                out.push_back(kMarkEscape);
                state_ = State::Data;
                deliver(byte, out);
            }
            break;
        case State::SawEscapeZero:
            // A corrupted character is data as received, never a flow command.
            ++markedCount_;
            // Pushed directly, skipping deliver, so an XON or XOFF value here stays data.
            out.push_back(byte);
            state_ = State::Data;
            break;
        }
    }
}

unsigned ReceiveFilter::takeMarkedCount() {
    // Read and reset together, so each marked byte is counted by exactly one caller.
    const unsigned count = markedCount_;
    markedCount_ = 0;
    return count;
}

}  // namespace platform::comm
