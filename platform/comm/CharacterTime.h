#pragma once
// How long one character takes on a serial line: a start bit, the data bits, the parity
// bit if any and the stop bits, at the baud rate. 9600 baud 8N1: ten bits, 1.0417 ms.

#include <chrono>

#include "CommPort.h"

namespace platform::comm {

inline unsigned bitsPerCharacter(const LineSettings& settings) {
    return 1 + settings.dataBits + (settings.parity == 'N' ? 0 : 1) + settings.stopBits;
}

// Zero for a baud rate of 0 (a line that does not pace).
inline std::chrono::nanoseconds characterTime(const LineSettings& settings) {
    if (settings.baud == 0) return std::chrono::nanoseconds(0);
    return std::chrono::nanoseconds(1'000'000'000LL * bitsPerCharacter(settings) / settings.baud);
}

}  // namespace platform::comm
