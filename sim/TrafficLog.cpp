/*
 * Writes sent bytes at once, after first writing whatever heard bytes have gathered, so the log
 * keeps the line's order. Heard bytes are held until a 0x00 or LF, 32 bytes, a send, a flush or
 * destruction ends the line.
 */
#include "sim/TrafficLog.h"

#include <cstdio>
#include <string>

namespace sim {

namespace {
constexpr std::size_t kMostPerLine = 32;
}  // namespace

void TrafficLog::add(LineServer::Direction direction, std::span<const std::uint8_t> bytes) {
    if (direction == LineServer::Direction::Sent) {
        flush();
        write("sent ", bytes);
        return;
    }
    for (const std::uint8_t byte : bytes) {
        heard_.push_back(byte);
        if (byte == 0x00 || byte == '\n' || heard_.size() == kMostPerLine) flush();
    }
}

void TrafficLog::flush() {
    if (heard_.empty()) return;
    write("heard", heard_);
    heard_.clear();
}

void TrafficLog::write(const char* what, std::span<const std::uint8_t> bytes) {
    std::string line = what;
    std::string text;
    for (const std::uint8_t byte : bytes) {
        char hex[4];
        // " %02X" writes four characters with the terminator, which fits hex[4] exactly.
        std::snprintf(hex, sizeof hex, " %02X", byte);
        line += hex;
        text += (byte >= 0x20 && byte < 0x7F) ? static_cast<char>(byte) : '.';
    }
    out_ << line << "  |" << text << "|\n";
}

}  // namespace sim
