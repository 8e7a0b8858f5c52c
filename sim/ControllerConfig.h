#pragma once
// What a simulated controller is: its id on the line, its kind, its FRAM size, a few
// values a test may want to choose, and the faults it shows.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "sim/Faults.h"

namespace sim {

// Irlend and Halvex controllers speak the numeric form (Irlend reports the kind code
// "050500"); Jostra controllers speak the letter form.
enum class ControllerKind { Irlend, Halvex, Jostra };

std::optional<ControllerKind> parseControllerKind(std::string_view name);
std::string_view controllerKindName(ControllerKind kind);

struct ControllerConfig {
    unsigned id = 0;  // 0 to 63; the address byte is 0x80 | id
    ControllerKind kind = ControllerKind::Irlend;
    std::size_t framSize = 512;  // 512 or 2048
    // The size code it reports (2 for 2048 bytes); none: 0 for 512 bytes, 1 for 2048.
    std::optional<unsigned> framSizeCode;
    // The 16 characters of the identification (1011) or probe text; empty: "<KIND> Vx.xx #<id>".
    std::string identification;
    std::uint16_t gateValue = 1;       // 0 makes the tool skip the operation counters
    std::uint16_t selfTestResult = 0;  // 0 to 9999; 0 means passed
    // Entries in the trace buffer (the short history repeated); none: the short history.
    std::optional<std::size_t> traceEntries;
    Faults faults;

    std::uint8_t addressByte() const { return static_cast<std::uint8_t>(0x80 | id); }
};

}  // namespace sim
