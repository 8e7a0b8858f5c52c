#pragma once
// What a simulated controller does with a command it has understood: the status it
// answers with, the data of its reply, and the change to its state. No framing, no
// timing, no faults: those belong to ControllerDevice.
//
// Reply data, after the reply header (numeric and letter form alike unless noted):
//   1011        16 characters of identification text, e.g. "HALVEX V2.07 #05".
//   1020        6 characters: "050500" for an Irlend controller, "070300" for Halvex.
//   probe '!'   8 characters of serial number ("SN0047" and the id), then the same 16
//               characters of text, so the text starts at frame index 12.
//   1034 1036   no data. The payload is the four-digit reset value; 1036 is accepted
//               only after a 1034 with the same value (a repeated 1036 is accepted too).
//   1230 @01    trace entries, oldest first: event code as 4 hex digits, then its
//               payload bytes as 2 hex digits each (2001/2002: 2 bytes, 3001/3003/3004:
//               1, 3006: 2, 3007: 3, 3009: 4, all other codes none); then the trailer:
//               event code (4 hex), 16-bit value (4 hex), minutes (8 hex).
//   1231 @02    no data; empties the trace buffer (the trailer stays).
//   1232 @03    event counters: per counter 4 hex digits id, 4 hex digits count.
//   1233 @04    no data; sets every event count to 0.
//   1234 @05    operation counters: per counter 4 hex digits id, 8 hex digits value.
//   1235 @00    gate value as 4 hex digits.
//   1241 F00    34 characters: result code (4 decimal digits), tests run (4 hex), tests
//               failed (4 hex), running minutes (8 hex), failing value (8 hex), two
//               signed deviations (2 hex each), module (2 characters, "00" when none).
//   1250 A01    the offsets, 2 hex digits each (two's complement): 11 for Irlend, 27 for
//               Halvex, 9 for Jostra.
//   1251 A03    no data; payload: exactly that many offsets, 2 hex digits each.
//   1252 A02    three reference values, 4 hex digits each.
//   1253 A04    no data; payload: three reference values, 4 hex digits each.
//   1260 B00    no data; commits the marker (counted). Letter form payload: 8 characters.
//   1261 B01    no data; acknowledges the boot-loader start (counted). Letter form
//               payload: 8 characters.
//   1280 C01    payload: start address and length, 4 decimal digits each; data: the
//               FRAM bytes from there, 2 hex digits each.
//   1281 C02    no data; payload: start address, length (4 decimal digits each) and the
//               bytes (2 hex digits each), written into the FRAM.
//   1282 C00    FRAM size code, 4 decimal digits: "0000" for 512 bytes, "0001" for 2048.
//
// Status characters: "00" done; "01" the payload has the wrong length or characters;
// "02" 1036 without a matching 1034; "03" FRAM address or length outside the FRAM;
// "99" a command of the form that this controller does not know.

#include <string>
#include <string_view>

#include "sim/Command.h"
#include "sim/ControllerConfig.h"
#include "sim/ControllerState.h"

namespace sim {

struct ControllerReply {
    std::string status;  // two characters
    std::string data;
};

class ControllerModel {
public:
    explicit ControllerModel(const ControllerConfig& config);

    ControllerReply execute(Command command, std::string_view payload);

    const ControllerState& state() const { return state_; }
    ControllerState& state() { return state_; }

private:
    ControllerReply traceBuffer() const;
    ControllerReply eventCounters() const;
    ControllerReply operationCounters() const;
    ControllerReply selfTest() const;
    ControllerReply offsets() const;
    ControllerReply writeOffsets(std::string_view payload);
    ControllerReply references() const;
    ControllerReply writeReferences(std::string_view payload);
    ControllerReply passwordReset(Command command, std::string_view payload);
    ControllerReply readFram(std::string_view payload) const;
    ControllerReply writeFram(std::string_view payload);
    ControllerReply framSize() const;

    ControllerKind kind_;
    ControllerState state_;
};

}  // namespace sim
