#pragma once
// Everything a simulated controller remembers. Reads report it, writes change it, and
// tests look at it to see what the tool did to the controller.

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "sim/ControllerConfig.h"

namespace sim {

// One entry of the controller's trace buffer: an event code and the payload bytes
// that belong to it (none, or 1 to 4 bytes for the codes that carry data).
struct TraceEntry {
    std::uint16_t code;
    std::vector<std::uint8_t> payload;
};

// The trailer of the trace buffer: the last event code, a 16-bit value and the
// controller's running time in minutes when it happened.
struct TraceTrailer {
    std::uint16_t code;
    std::uint16_t value;
    std::uint32_t minutes;
};

struct SelfTestResult {
    std::uint16_t resultCode;  // 0 to 9999, sent as four decimal digits; 0 = passed
    std::uint16_t testsRun;
    std::uint16_t testsFailed;
    std::uint32_t runningMinutes;
    std::uint32_t failingValue;  // only meaningful when resultCode != 0
    std::int8_t deviationFirst;  // only meaningful when resultCode != 0
    std::int8_t deviationSecond;
    std::string module;  // two characters, "00" when none
};

// Events the controller records in its trace buffer when the tool changes it.
inline constexpr std::uint16_t kTraceMarkerCommitted = 9126;  // 1260 (B00)
inline constexpr std::uint16_t kTracePasswordsReset = 9134;   // 1036 after 1034

struct ControllerState {
    std::string identification;  // 16 characters (reply to 1011, probe text)
    std::string kindCode;        // 6 characters (reply to 1020)
    std::string serialNumber;    // 8 characters in front of the probe text
    std::uint16_t gateValue = 0;
    std::vector<TraceEntry> trace;
    TraceTrailer traceTrailer{};
    std::vector<std::pair<std::uint16_t, std::uint16_t>> eventCounters;      // id, count
    std::vector<std::pair<std::uint16_t, std::uint32_t>> operationCounters;  // id, value
    SelfTestResult selfTest{};
    std::vector<std::int8_t> offsets;  // 11 (Irlend), 27 (Halvex) or 9 (Jostra)
    std::array<std::uint16_t, 3> references{};
    std::vector<std::uint8_t> fram;   // 512 or 2048 bytes
    unsigned framSizeCode = 0;        // reply to 1282 (C00)
    std::string armedResetValue;      // reset value of the last 1034; empty: not armed
    unsigned passwordResets = 0;      // completed 1034/1036 sequences
    unsigned markerCommits = 0;       // replies to 1260 (B00)
    unsigned bootLoaderRequests = 0;  // replies to 1261 (B01)

    // The state a controller of this configuration has when it is switched on.
    static ControllerState initial(const ControllerConfig& config);
};

// Number of position offsets a controller of this kind keeps.
std::size_t offsetCount(ControllerKind kind);

}  // namespace sim
