#pragma once
// The controller commands a simulated controller understands, and how they are written
// in the two request forms: the numeric form (four-digit code, Irlend and Halvex
// controllers) and the letter form (group letter and two-digit number, Jostra controllers).

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace sim {

enum class Command {
    Identify,               // 1011
    KindCode,               // 1020
    Probe,                  // '!'
    PasswordResetFirst,     // 1034
    PasswordResetSecond,    // 1036
    ReadTraceBuffer,        // 1230, @01
    ClearTraceBuffer,       // 1231, @02
    ReadEventCounters,      // 1232, @03
    ClearEventCounters,     // 1233, @04
    ReadOperationCounters,  // 1234, @05
    ReadGateValue,          // 1235, @00
    SelfTest,               // 1241, F00
    ReadOffsets,            // 1250, A01
    WriteOffsets,           // 1251, A03
    ReadReferences,         // 1252, A02
    WriteReferences,        // 1253, A04
    CommitMarker,           // 1260, B00
    StartBootLoader,        // 1261, B01
    ReadFram,               // 1280, C01
    WriteFram,              // 1281, C02
    FramSize,               // 1282, C00
    Unknown,                // well-formed request of the form, but no such command
};

enum class RequestForm { Numeric, Letter };

// A request as the device understood it, without address byte and checksum.
struct Request {
    RequestForm form;
    Command command;
    std::string header;   // "1251" (numeric) or "A" (letter): repeated in the reply
    std::string payload;  // characters after the code or after letter and number
};

// Reads a checksum-valid frame body (address byte first). Nothing when the second byte
// starts neither form: such bytes are not a request at all.
std::optional<Request> decodeRequest(std::span<const std::uint8_t> body);

// Reads a command name as the simulator's options write it: the numeric code ("1011"),
// the letter form ("A03", "@01") or "!" / "probe" for the letter probe.
std::optional<Command> parseCommandKey(std::string_view key);

// Whether controllers of this request form know the command.
bool hasForm(Command command, RequestForm form);

// Readable name for logs: the numeric code where one exists, otherwise the letter form.
std::string commandName(Command command);

}  // namespace sim
