/*
 * Carries out decoded commands against one controller's state and builds the reply's status and
 * text. execute first rejects commands that should come bare but carry characters, then hands each
 * command to its handler. Reading handlers only format state. Writing handlers parse the whole
 * payload before changing anything, so a rejected write leaves the state as it was. The helpers at
 * the top supply the fixed failure replies and the shared encoding of counters and byte strings.
 */
#include "sim/ControllerModel.h"

#include <algorithm>

#include "sim/FixedText.h"

namespace sim {

namespace {

const ControllerReply kMalformed{"01", ""};
const ControllerReply kOutOfOrder{"02", ""};
const ControllerReply kOutOfRange{"03", ""};
const ControllerReply kUnknown{"99", ""};

// Success always answers "00"; the failure replies above carry no data.
ControllerReply done(std::string data = {}) { return {"00", std::move(data)}; }

// Counters as their reply lists them: each its id in four hexadecimal digits, then its
// value in `valueDigits`.
template <class Value>
std::string counterRecords(const std::vector<std::pair<std::uint16_t, Value>>& counters, int valueDigits) {
    std::string data;
    for (const auto& [id, value] : counters) {
        appendHex(data, id, 4);
        appendHex(data, value, valueDigits);
    }
    return data;
}

// Reads `count` bytes written as two hexadecimal digits each; the text must hold exactly that.
std::optional<std::vector<std::uint8_t>> readHexBytes(std::string_view text, std::size_t count) {
    // Any length other than twice count is rejected before a digit is read, so extra or missing
    // characters yield nothing.
    if (text.size() != 2 * count) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes;
    bytes.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const auto byte = readHex(text.substr(2 * i, 2));
        if (!byte) {
            return std::nullopt;
        }
        bytes.push_back(static_cast<std::uint8_t>(*byte));
    }
    return bytes;
}

}  // namespace

ControllerModel::ControllerModel(const ControllerConfig& config)
    : kind_(config.kind), state_(ControllerState::initial(config)) {}

ControllerReply ControllerModel::execute(Command command, std::string_view payload) {
    // Requests with data are checked by their handlers; the others must come bare. The
    // letter-form 1260 and 1261 carry eight characters of padding that are not read.
    const bool carriesData = command == Command::PasswordResetFirst || command == Command::PasswordResetSecond ||
                             command == Command::WriteOffsets || command == Command::WriteReferences ||
                             command == Command::ReadFram || command == Command::WriteFram;
    const bool padded =
        kind_ == ControllerKind::Jostra && (command == Command::CommitMarker || command == Command::StartBootLoader);
    // Unknown commands always end as "99": here when they carry characters, otherwise after the
    // switch. A Jostra 1260 with eight padding characters passes, but with none it gets "01"; a
    // numeric 1260 with any payload gets "01".
    if (!carriesData && payload.size() != (padded ? 8u : 0u)) {
        return command == Command::Unknown ? kUnknown : kMalformed;
    }

    switch (command) {
    case Command::Identify: return done(state_.identification);
    case Command::KindCode: return done(state_.kindCode);
    case Command::Probe: return done(state_.serialNumber + state_.identification);
    case Command::PasswordResetFirst:
    case Command::PasswordResetSecond: return passwordReset(command, payload);
    case Command::ReadTraceBuffer: return traceBuffer();
    case Command::ClearTraceBuffer: state_.trace.clear(); return done();
    case Command::ReadEventCounters: return eventCounters();
    case Command::ClearEventCounters:
        // Only the counts are zeroed; ids and order stay, so 1232 still lists every counter.
        for (auto& counter : state_.eventCounters) {
            counter.second = 0;
        }
        return done();
    case Command::ReadOperationCounters: return operationCounters();
    case Command::ReadGateValue: {
        std::string data;
        appendHex(data, state_.gateValue, 4);
        return done(data);
    }
    case Command::SelfTest: return selfTest();
    case Command::ReadOffsets: return offsets();
    case Command::WriteOffsets: return writeOffsets(payload);
    case Command::ReadReferences: return references();
    case Command::WriteReferences: return writeReferences(payload);
    case Command::CommitMarker:
        ++state_.markerCommits;
        state_.trace.push_back({kTraceMarkerCommitted, {}});
        return done();
    // Only counted here; ControllerDevice keeps the silence toward further start requests.
    case Command::StartBootLoader: ++state_.bootLoaderRequests; return done();
    case Command::ReadFram: return readFram(payload);
    case Command::WriteFram: return writeFram(payload);
    case Command::FramSize: return framSize();
    case Command::Unknown: break;
    }
    return kUnknown;
}

ControllerReply ControllerModel::traceBuffer() const {
    // With an empty trace the reply is just the trailer: 4 + 4 + 8 = 16 characters.
    std::string data;
    for (const TraceEntry& entry : state_.trace) {
        appendHex(data, entry.code, 4);
        for (std::uint8_t byte : entry.payload) {
            appendHex(data, byte, 2);
        }
    }
    appendHex(data, state_.traceTrailer.code, 4);
    appendHex(data, state_.traceTrailer.value, 4);
    appendHex(data, state_.traceTrailer.minutes, 8);
    return done(data);
}

ControllerReply ControllerModel::eventCounters() const { return done(counterRecords(state_.eventCounters, 4)); }

ControllerReply ControllerModel::operationCounters() const { return done(counterRecords(state_.operationCounters, 8)); }

ControllerReply ControllerModel::selfTest() const {
    const SelfTestResult& result = state_.selfTest;
    std::string data;
    // The result code is the one decimal field; with a two-character module the total is
    // 4+4+4+8+8+2+2+2 = 34 characters.
    appendDecimal(data, result.resultCode, 4);
    appendHex(data, result.testsRun, 4);
    appendHex(data, result.testsFailed, 4);
    appendHex(data, result.runningMinutes, 8);
    appendHex(data, result.failingValue, 8);
    appendHex(data, static_cast<std::uint8_t>(result.deviationFirst), 2);
    appendHex(data, static_cast<std::uint8_t>(result.deviationSecond), 2);
    data += result.module;
    return done(data);
}

ControllerReply ControllerModel::offsets() const {
    std::string data;
    for (std::int8_t offset : state_.offsets) {
        // Going through uint8_t sends two's complement, so an offset of -3 goes out as the byte
        // 253.
        appendHex(data, static_cast<std::uint8_t>(offset), 2);
    }
    return done(data);
}

ControllerReply ControllerModel::writeOffsets(std::string_view payload) {
    // The payload must hold exactly as many offsets as this kind has, and all are parsed before
    // any is stored.
    const auto bytes = readHexBytes(payload, state_.offsets.size());
    if (!bytes) {
        return kMalformed;
    }
    std::transform(bytes->begin(), bytes->end(), state_.offsets.begin(),
                   [](std::uint8_t byte) { return static_cast<std::int8_t>(byte); });
    return done();
}

ControllerReply ControllerModel::references() const {
    std::string data;
    for (std::uint16_t value : state_.references) {
        appendHex(data, value, 4);
    }
    return done(data);
}

ControllerReply ControllerModel::writeReferences(std::string_view payload) {
    if (payload.size() != 12) {
        return kMalformed;
    }
    std::array<std::uint16_t, 3> values{};
    for (std::size_t j = 0; j < values.size(); ++j) {
        const auto value = readHex(payload.substr(4 * j, 4));
        if (!value) {
            return kMalformed;
        }
        values[j] = static_cast<std::uint16_t>(*value);
    }
    // Stored only after all three parse, so a bad third value leaves the old references.
    state_.references = values;
    return done();
}

ControllerReply ControllerModel::passwordReset(Command command, std::string_view payload) {
    // Both steps need four decimal digits; a bad value gives "01" before the armed value is
    // touched.
    if (payload.size() != 4 || !readDecimal(payload)) {
        return kMalformed;
    }
    if (command == Command::PasswordResetFirst) {
        state_.armedResetValue = std::string(payload);
        return done();
    }
    // The armed value is never cleared here, so repeating 1036 with the same value succeeds and
    // counts another reset; a 1034 with a new value replaces it.
    if (state_.armedResetValue != payload) {
        return kOutOfOrder;
    }
    ++state_.passwordResets;
    state_.trace.push_back({kTracePasswordsReset, {}});
    return done();
}

ControllerReply ControllerModel::readFram(std::string_view payload) const {
    if (payload.size() != 8) {
        return kMalformed;
    }
    const auto start = readDecimal(payload.substr(0, 4));
    const auto length = readDecimal(payload.substr(4, 4));
    if (!start || !length) {
        return kMalformed;
    }
    // The block must lie wholly inside the FRAM: with 512 bytes, start 508 length 4 ends exactly
    // at 512 and is read, while length 5 gives "03"; a zero length is also "03".
    if (*length == 0 || *start + *length > state_.fram.size()) {
        return kOutOfRange;
    }
    std::string data;
    data.reserve(2 * *length);
    for (std::uint32_t i = 0; i < *length; ++i) {
        appendHex(data, state_.fram[*start + i], 2);
    }
    return done(data);
}

ControllerReply ControllerModel::writeFram(std::string_view payload) {
    if (payload.size() < 8) {
        return kMalformed;
    }
    const auto start = readDecimal(payload.substr(0, 4));
    const auto length = readDecimal(payload.substr(4, 4));
    if (!start || !length) {
        return kMalformed;
    }
    // The characters after the eight digits must hold exactly length bytes. This is checked before
    // the range, so a wrong byte count is "01" even for an out-of-range block.
    const auto bytes = readHexBytes(payload.substr(8), *length);
    if (!bytes) {
        return kMalformed;
    }
    // An out-of-range write, such as start 500 length 20 on a 512-byte FRAM, changes nothing.
    if (*length == 0 || *start + *length > state_.fram.size()) {
        return kOutOfRange;
    }
    std::copy(bytes->begin(), bytes->end(), state_.fram.begin() + *start);
    return done();
}

ControllerReply ControllerModel::framSize() const {
    std::string code;
    // This reports the configured or derived size code, not the byte count.
    appendDecimal(code, state_.framSizeCode, 4);
    return done(code);
}

}  // namespace sim
