#pragma once
// Every request the tool sends to the jukebox controller, in the numeric or the letter
// form, as the bytes handed to the controller line (address byte first, no checksum,
// no terminator).
//
// The arguments come from the program itself (address byte 0x80 | id, FRAM sizes and
// block offsets, position offsets read back from the controller). A value that would
// not fit its fixed-width field, an address byte without its top bit, a command asked
// for in a form it does not exist in, or a wrong number of position offsets is a
// programmer mistake: the builder reports it on stderr and aborts, also in release
// builds, rather than put a frame of the wrong length on the line. The password reset
// value is a setting the technician can edit, so it is checked and refused as a value.

#include "ModelFamily.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace protocol {

using Request = std::vector<std::uint8_t>;

// Position offsets per write request.
inline constexpr std::size_t kVarnisOffsetCount = modelFamily(kModelVarnis)->offsetCount;
inline constexpr std::size_t kTessivaOffsetCount = modelFamily(kModelTessiva)->offsetCount;
inline constexpr std::size_t kPelloraOffsetCount = modelFamily(kModelPellora)->offsetCount;

// Bytes per FRAM write request.
inline constexpr std::size_t kFramBlockSize = 8;

// Device auto-detection.
Request identityRequest(std::uint8_t deviceAddress);        // 1011: 16 characters of identification
Request controllerKindRequest(std::uint8_t deviceAddress);  // 1020: six-character controller kind code
Request probeRequest(std::uint8_t deviceAddress);           // '!': letter-form controller probe

// Reset of the user-interface passwords (numeric form only): 1034, then 1036, each
// followed by the reset value.
enum class PasswordResetStep { First, Second };
// True for exactly four decimal digits.
bool isValidResetValue(std::string_view resetValue);
// Empty when the reset value is not four decimal digits.
std::optional<Request> passwordResetRequest(std::uint8_t deviceAddress, PasswordResetStep step,
                                            std::string_view resetValue);

// Event display.
Request gateValueRequest(std::uint8_t deviceAddress, RequestForm form);          // 1235 / @00
Request traceBufferRequest(std::uint8_t deviceAddress, RequestForm form);        // 1230 / @01
Request command1231Request(std::uint8_t deviceAddress, RequestForm form);        // 1231 / @02, confirmed action
Request eventCountersRequest(std::uint8_t deviceAddress, RequestForm form);      // 1232 / @03
Request command1233Request(std::uint8_t deviceAddress, RequestForm form);        // 1233 / @04, confirmed action
Request operationCountersRequest(std::uint8_t deviceAddress, RequestForm form);  // 1234 / @05

// Self test.
Request selfTestRequest(std::uint8_t deviceAddress, RequestForm form);  // 1241 / F00

// Reference positions.
Request readOffsetsRequest(std::uint8_t deviceAddress, RequestForm form);          // 1250 / A01
Request readReferenceValuesRequest(std::uint8_t deviceAddress, RequestForm form);  // 1252 / A02
// 1251 / A03: each offset as its two's complement byte in two hexadecimal digits.
// Numeric form: 27 (Varnis) or 11 (Tessiva) offsets; letter form: 9.
Request writeOffsetsRequest(std::uint8_t deviceAddress, RequestForm form, std::span<const std::int8_t> offsets);
// 1253 / A04: three reference values, four hexadecimal digits each.
Request writeReferenceValuesRequest(std::uint8_t deviceAddress, RequestForm form,
                                    const std::array<std::uint16_t, 3>& values);

// FRAM access.
Request framSizeRequest(std::uint8_t deviceAddress, RequestForm form);  // 1282 / C00
// 1280 / C01: read `length` bytes (at most 9999) from address 0.
Request framReadRequest(std::uint8_t deviceAddress, RequestForm form, unsigned length);
// 1281 / C02: write eight bytes at `blockOffset` (at most 9999).
Request framWriteBlockRequest(std::uint8_t deviceAddress, RequestForm form, unsigned blockOffset,
                              std::span<const std::uint8_t, kFramBlockSize> bytes);
// 1281 / C02 of the marker mode: the byte 0x20 at FRAM address 0 (numeric form) or 511
// (letter form).
Request framMarkerWriteRequest(std::uint8_t deviceAddress, RequestForm form);
// 1260 / B00: second request of the marker mode; the letter form carries "00000000".
Request command1260Request(std::uint8_t deviceAddress, RequestForm form);

// Controller firmware download.
// 1261 / B01: asks the controller to start its boot loader; the letter form carries "00000000".
Request bootLoaderStartRequest(std::uint8_t deviceAddress, RequestForm form);

}  // namespace protocol
