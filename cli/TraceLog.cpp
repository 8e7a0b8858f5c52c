/*
 * lineOf() formats each record outside the lock, and the write callback then runs under a mutex,
 * so lines handed over by several watch threads come out whole and one after another.
 */
#include "TraceLog.h"

#include <cstdio>

namespace cli {

TraceLog::TraceLog(std::function<void(const std::string&)> write) : write_(std::move(write)) {}

void TraceLog::AddRecord(serial::TraceRecord record) {
    const std::string line = lineOf(record);
    const std::lock_guard lock(mutex_);
    write_(line);
}

std::string TraceLog::lineOf(const serial::TraceRecord& record) {
    char number[16];
    std::snprintf(number, sizeof number, "%6u ", record.sequence);
    std::string hex;
    for (std::uint8_t byte : record.bytes()) {
        char digits[4];
        std::snprintf(digits, sizeof digits, " %02x", byte);
        hex += digits;
    }
    // The hex column is padded to three characters per byte of the largest record, so the text
    // part always starts in the same column; two bytes give " 0a ff" followed by spaces.
    hex.resize(3 * serial::TraceRecord::kMaxBytes, ' ');
    return number + hex + "  " + record.text();
}

}  // namespace cli
