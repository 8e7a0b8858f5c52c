#pragma once
// Turns the byte stream the terminal driver hands over into received data.
//
// With parity marking on, the driver sends 0xFF 0x00 c for a character c received with
// a parity or framing error (0xFF 0x00 0x00 for a break) and doubles a real 0xFF. The
// filter counts the marked characters and passes c on, as the line delivered it.
// With XON/XOFF output flow control on, 0x13 and 0x11 pause and resume our writer and
// are not data. A marker may be split across two driver reads; the filter keeps its
// state between calls. Where no driver marks (a network port), marking is off and 0xFF
// is plain data.

#include <cstdint>
#include <deque>
#include <span>

namespace platform::comm {

class ReceiveFilter {
public:
    enum class Marking { On, Off };
    explicit ReceiveFilter(Marking marking = Marking::On) : marking_(marking) {}

    void setFlowControl(bool on);
    bool flowControl() const { return flowControl_; }
    bool outputPaused() const { return outputPaused_; }

    // Decodes raw driver bytes and appends the data to out.
    void feed(std::span<const std::uint8_t> raw, std::deque<std::uint8_t>& out);
    // Characters marked with a line error since the last call.
    unsigned takeMarkedCount();
    // Forgets a half-received marker (after the driver's queue was purged).
    void resetMarker() { state_ = State::Data; }

private:
    enum class State { Data, SawEscape, SawEscapeZero };

    void deliver(std::uint8_t byte, std::deque<std::uint8_t>& out);

    Marking marking_;
    State state_ = State::Data;
    bool flowControl_ = false;
    bool outputPaused_ = false;
    unsigned markedCount_ = 0;
};

}  // namespace platform::comm
