/*
 * Turns a LineSettings into termios attributes. Three lookups map baud, data bits and parity to
 * termios constants, returning nothing for unsupported values. applyLineSettings rejects the whole
 * set if any lookup fails, edits a copy, and writes it back only when the speeds were accepted.
 */
#include "TermiosLineSettings.h"

#include <array>
#include <optional>
#include <utility>

namespace platform::comm {

namespace {

std::optional<speed_t> speedFor(unsigned baud) {
    // Only these twelve rates are accepted; any other, such as 250000, yields nullopt and makes
    // applyLineSettings return false.
    static constexpr std::array<std::pair<unsigned, speed_t>, 12> kSpeeds{{
        {300, B300},
        {600, B600},
        {1200, B1200},
        {2400, B2400},
        {4800, B4800},
        {9600, B9600},
        {19200, B19200},
        {38400, B38400},
        {57600, B57600},
        {115200, B115200},
        {230400, B230400},
        {460800, B460800},
    }};
    for (const auto& [rate, speed] : kSpeeds) {
        if (rate == baud) {
            return speed;
        }
    }
    return std::nullopt;
}

std::optional<tcflag_t> characterSize(unsigned dataBits) {
    switch (dataBits) {
    case 5: return CS5;
    case 6: return CS6;
    case 7: return CS7;
    case 8: return CS8;
    default: return std::nullopt;
    }
}

std::optional<tcflag_t> parityFlags(char parity) {
    switch (parity) {
    case 'N': return tcflag_t{0};
    case 'E': return tcflag_t{PARENB};
    case 'O': return tcflag_t{PARENB | PARODD};
    default: return std::nullopt;
    }
}

}  // namespace

bool applyLineSettings(const LineSettings& settings, termios& attributes) {
    const auto speed = speedFor(settings.baud);
    const auto size = characterSize(settings.dataBits);
    const auto parity = parityFlags(settings.parity);
    // Every field is checked before anything is changed; stop bits other than 1 or 2 are refused.
    if (!speed || !size || !parity || (settings.stopBits != 1 && settings.stopBits != 2)) {
        return false;
    }
    termios t = attributes;
    cfmakeraw(&t);
    // Clearing IXON, IXOFF and IXANY keeps the driver from swallowing 0x11 and 0x13, so the port's
    // own filter sees them.
    t.c_iflag &= ~static_cast<tcflag_t>(IGNPAR | IGNBRK | BRKINT | ISTRIP | IXON | IXOFF | IXANY);
    t.c_iflag |= INPCK | PARMRK;
    t.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS);
    t.c_cflag |= CLOCAL | CREAD | *size | *parity;
    if (settings.stopBits == 2) {
        t.c_cflag |= CSTOPB;
    }
    t.c_cc[VMIN] = 1;
    t.c_cc[VTIME] = 0;
    if (cfsetispeed(&t, *speed) != 0 || cfsetospeed(&t, *speed) != 0) {
        return false;
    }
    // Reached only after both speeds were set, so any failure leaves the caller's attributes as
    // they were.
    attributes = t;
    return true;
}

}  // namespace platform::comm
