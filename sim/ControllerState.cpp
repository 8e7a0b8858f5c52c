/*
 * Builds the state a simulated controller starts with from its configuration: identification, kind
 * code and serial number, a sample trace and counters, a self-test result shaped by the configured
 * code, and patterned offsets and FRAM contents. Apart from the configured fields and the
 * id-dependent texts and FRAM pattern, all values are fixed constants.
 */
#include "sim/ControllerState.h"

#include <cstdio>

namespace sim {

namespace {

std::string defaultIdentification(const ControllerConfig& config) {
    const char* version = config.kind == ControllerKind::Irlend   ? "IRLEND V3.14"
                          : config.kind == ControllerKind::Halvex ? "HALVEX V2.07"
                                                                  : "JOSTRA V1.02";
    char text[32];
    // For id 5 on a Halvex this gives "HALVEX V2.07 #05", sixteen characters; the modulo keeps the
    // number at two digits.
    std::snprintf(text, sizeof text, "%s #%02u", version, config.id % 100);
    return text;
}

std::string serialNumberOf(const ControllerConfig& config) {
    char text[16];
    // Eight characters, e.g. "SN004705" for id 5, which the probe reply puts before the
    // identification.
    std::snprintf(text, sizeof text, "SN0047%02u", config.id % 100);
    return text;
}

}  // namespace

std::size_t offsetCount(ControllerKind kind) {
    switch (kind) {
    case ControllerKind::Irlend: return 11;
    case ControllerKind::Halvex: return 27;
    case ControllerKind::Jostra: return 9;
    }
    return 0;
}

ControllerState ControllerState::initial(const ControllerConfig& config) {
    ControllerState state;
    state.identification = config.identification.empty() ? defaultIdentification(config) : config.identification;
    // Jostra takes the second code as well.
    state.kindCode = config.kind == ControllerKind::Irlend ? "050500" : "070300";
    state.serialNumber = serialNumberOf(config);
    state.gateValue = config.gateValue;

    // A short history: door opened, element positions (one without a value), a few
    // module events, the codes that carry one, three and four payload bytes, and a code
    // the tool has no description for.
    state.trace = {
        {101, {}},
        {2001, {0x05, 0x0C}},
        {3003, {0x1A}},
        {2001, {0x00, 0x00}},
        {3007, {0x02, 0x07, 0x0B}},
        {3009, {0x03, 0x00, 0x05, 0x0C}},
        {7001, {}},
        {9101, {}},
        {2002, {0x10, 0x03}},
    };
    if (config.traceEntries) {
        const std::vector<TraceEntry> history = state.trace;
        state.trace.clear();
        // The sample is cycled to the requested length. 3 keeps the first three entries, 12 gives
        // all nine then the first three again, and 0 leaves it empty.
        for (std::size_t i = 0; i < *config.traceEntries; ++i) state.trace.push_back(history[i % history.size()]);
    }
    state.traceTrailer = {102, 3, 123456};
    state.eventCounters = {{101, 12}, {102, 3}, {103, 0},   {201, 45}, {202, 1},  {211, 7}, {301, 9},
                           {302, 2},  {401, 4}, {501, 120}, {502, 6},  {601, 33}, {602, 1}, {701, 2}};
    state.operationCounters = {{1, 123456}, {2, 5321}, {3, 812}, {4, 2044}, {5, 15}, {6, 98765}};

    // Any non-zero code marks the test as failed and fills the failure fields; zero gives all-zero
    // fields and module "00".
    const bool failed = config.selfTestResult != 0;
    state.selfTest = {config.selfTestResult,
                      16,
                      static_cast<std::uint16_t>(failed ? 1 : 0),
                      123456,
                      failed ? 300u : 0u,
                      static_cast<std::int8_t>(failed ? -1 : 0),
                      static_cast<std::int8_t>(failed ? -128 : 0),
                      failed ? "4B" : "00"};

    state.offsets.resize(offsetCount(config.kind));
    for (std::size_t k = 0; k < state.offsets.size(); ++k) {
        // The offsets repeat -3 to 3 every seven: -3, -2, -1, 0, 1, 2, 3, -3, and so on.
        state.offsets[k] = static_cast<std::int8_t>(static_cast<int>(k % 7) - 3);
    }
    state.references = {400, 3200, 8000};

    state.fram.resize(config.framSize);
    // An explicit size code wins; otherwise sizes above 512 report 1.
    state.framSizeCode = config.framSizeCode.value_or(config.framSize > 512 ? 1 : 0);
    for (std::size_t i = 0; i < state.fram.size(); ++i) {
        // For id 5, byte 0 holds 5, byte 1 holds 36 and byte 9 holds 28 (284 & 0xFF).
        state.fram[i] = static_cast<std::uint8_t>((i * 31 + config.id) & 0xFF);
    }
    return state;
}

}  // namespace sim
