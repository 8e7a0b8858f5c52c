/*
 * Builds the byte strings for each controller request. Every public builder calls begin, which
 * writes the address byte and then the command either in numeric form (four digits) or in letter
 * form (a letter plus two digits), taken from a catalogue entry. Fixed-width payload fields follow
 * as decimal or upper-case hexadecimal characters. Mistakes in values the program supplies go
 * through require, which prints a message and aborts. Only the password reset value is checked and
 * refused by returning an empty result.
 */
#include "ControllerRequests.h"

#include <cstdio>
#include <cstdlib>

namespace protocol {
namespace {

// An entry with both forms lets one builder serve both kinds of controller. An entry with an empty
// code or a zero letter makes begin abort when that form is asked for; kIdentity, for example, has
// only the numeric form.
struct CatalogueEntry {
    std::string_view code;  // numeric form; empty when the command has none
    char letter;            // letter form; 0 when the command has none
    unsigned number;        // two-digit number after the letter
};

constexpr CatalogueEntry kIdentity{"1011", 0, 0};
constexpr CatalogueEntry kControllerKind{"1020", 0, 0};
constexpr CatalogueEntry kPasswordResetFirst{"1034", 0, 0};
constexpr CatalogueEntry kPasswordResetSecond{"1036", 0, 0};
constexpr CatalogueEntry kTraceBuffer{"1230", '@', 1};
constexpr CatalogueEntry kCommand1231{"1231", '@', 2};
constexpr CatalogueEntry kEventCounters{"1232", '@', 3};
constexpr CatalogueEntry kCommand1233{"1233", '@', 4};
constexpr CatalogueEntry kOperationCounters{"1234", '@', 5};
// In letter form this entry writes "@00".
constexpr CatalogueEntry kGateValue{"1235", '@', 0};
constexpr CatalogueEntry kSelfTest{"1241", 'F', 0};
constexpr CatalogueEntry kReadOffsets{"1250", 'A', 1};
constexpr CatalogueEntry kWriteOffsets{"1251", 'A', 3};
constexpr CatalogueEntry kReadReferenceValues{"1252", 'A', 2};
constexpr CatalogueEntry kWriteReferenceValues{"1253", 'A', 4};
constexpr CatalogueEntry kCommand1260{"1260", 'B', 0};
constexpr CatalogueEntry kBootLoaderStart{"1261", 'B', 1};
constexpr CatalogueEntry kFramRead{"1280", 'C', 1};
constexpr CatalogueEntry kFramWrite{"1281", 'C', 2};
constexpr CatalogueEntry kFramSize{"1282", 'C', 0};

// The table is indexed by a nibble from 0 to 15 and yields upper-case digits.
constexpr char kHexDigits[] = "0123456789ABCDEF";

// Programmer mistakes stop the program in every build: a request of the wrong length
// would reach the controller as a different command.
void require(bool ok, const char* what) {
    // abort never returns, so no caller receives a half-built request.
    if (ok) return;
    std::fprintf(stderr, "protocol: request not built: %s\n", what);
    std::abort();
}

void append(Request& request, std::string_view text) { request.insert(request.end(), text.begin(), text.end()); }

// The high nibble is written first: 0xA5 gives 'A' then '5'.
void appendHex2(Request& request, std::uint8_t value) {
    request.push_back(static_cast<std::uint8_t>(kHexDigits[value >> 4]));
    request.push_back(static_cast<std::uint8_t>(kHexDigits[value & 0xF]));
}

// The high byte is written first: 0x1234 gives "1234" and 0 gives "0000".
void appendHex4(Request& request, std::uint16_t value) {
    appendHex2(request, static_cast<std::uint8_t>(value >> 8));
    appendHex2(request, static_cast<std::uint8_t>(value & 0xFF));
}

// The value is always written as four digits with leading zeros, and anything above 9999 aborts.
void appendDecimal4(Request& request, unsigned value) {
    require(value <= 9999, "value does not fit four decimal digits");
    // The divisor runs 1000, 100, 10, 1, so a value of 512 produces '0', '5', '1', '2'.
    for (unsigned divisor = 1000; divisor > 0; divisor /= 10)
        request.push_back(static_cast<std::uint8_t>('0' + value / divisor % 10));
}

// Address byte and command in the given form; payload follows.
Request begin(std::uint8_t deviceAddress, RequestForm form, const CatalogueEntry& command) {
    // An address byte must have its top bit set, as 0x80 | id does.
    require((deviceAddress & 0x80) != 0, "deviceAddress byte without its top bit");
    Request request{deviceAddress};
    if (form == RequestForm::Numeric) {
        require(!command.code.empty(), "command has no numeric form");
        append(request, command.code);
    } else {
        require(command.letter != 0, "command has no letter form");
        request.push_back(static_cast<std::uint8_t>(command.letter));
        // A number of 1 gives '0' then '1', so kTraceBuffer in letter form becomes "@01". Two
        // digits hold only numbers below 100.
        request.push_back(static_cast<std::uint8_t>('0' + command.number / 10));
        request.push_back(static_cast<std::uint8_t>('0' + command.number % 10));
    }
    return request;
}

}  // namespace

Request identityRequest(std::uint8_t deviceAddress) { return begin(deviceAddress, RequestForm::Numeric, kIdentity); }

Request controllerKindRequest(std::uint8_t deviceAddress) {
    return begin(deviceAddress, RequestForm::Numeric, kControllerKind);
}

Request probeRequest(std::uint8_t deviceAddress) {
    require((deviceAddress & 0x80) != 0, "deviceAddress byte without its top bit");
    // The probe has no catalogue entry and consists of the address byte followed by '!'.
    return {deviceAddress, '!'};
}

bool isValidResetValue(std::string_view resetValue) {
    // The value must be exactly four characters, each '0' to '9'; "123" and "12a4" are refused.
    if (resetValue.size() != 4) return false;
    for (char c : resetValue) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

std::optional<Request> passwordResetRequest(std::uint8_t deviceAddress, PasswordResetStep step,
                                            std::string_view resetValue) {
    // The check runs before begin, so an edited setting that is invalid yields nullopt instead of
    // aborting.
    if (!isValidResetValue(resetValue)) return std::nullopt;
    // Only the numeric form exists: the first step sends 1034 and the second sends 1036, each
    // followed by the four reset digits.
    Request request = begin(deviceAddress, RequestForm::Numeric,
                            step == PasswordResetStep::First ? kPasswordResetFirst : kPasswordResetSecond);
    append(request, resetValue);
    return request;
}

Request gateValueRequest(std::uint8_t deviceAddress, RequestForm form) {
    return begin(deviceAddress, form, kGateValue);
}
Request traceBufferRequest(std::uint8_t deviceAddress, RequestForm form) {
    return begin(deviceAddress, form, kTraceBuffer);
}
Request command1231Request(std::uint8_t deviceAddress, RequestForm form) {
    return begin(deviceAddress, form, kCommand1231);
}
Request eventCountersRequest(std::uint8_t deviceAddress, RequestForm form) {
    return begin(deviceAddress, form, kEventCounters);
}
Request command1233Request(std::uint8_t deviceAddress, RequestForm form) {
    return begin(deviceAddress, form, kCommand1233);
}

Request operationCountersRequest(std::uint8_t deviceAddress, RequestForm form) {
    return begin(deviceAddress, form, kOperationCounters);
}

Request selfTestRequest(std::uint8_t deviceAddress, RequestForm form) { return begin(deviceAddress, form, kSelfTest); }
Request readOffsetsRequest(std::uint8_t deviceAddress, RequestForm form) {
    return begin(deviceAddress, form, kReadOffsets);
}

Request readReferenceValuesRequest(std::uint8_t deviceAddress, RequestForm form) {
    return begin(deviceAddress, form, kReadReferenceValues);
}

Request writeOffsetsRequest(std::uint8_t deviceAddress, RequestForm form, std::span<const std::int8_t> offsets) {
    // The count is checked for the requested form before anything is built, so a wrong count never
    // reaches begin.
    if (form == RequestForm::Numeric)
        require(offsets.size() == kVarnisOffsetCount || offsets.size() == kTessivaOffsetCount,
                "numeric offsets write needs 27 or 11 offsets");
    else
        require(offsets.size() == kPelloraOffsetCount, "letter offsets write needs 9 offsets");
    Request request = begin(deviceAddress, form, kWriteOffsets);
    // Each offset goes out as its two's complement byte: -3 becomes 0xFD, written "FD".
    for (std::int8_t offset : offsets) appendHex2(request, static_cast<std::uint8_t>(offset));
    return request;
}

Request writeReferenceValuesRequest(std::uint8_t deviceAddress, RequestForm form,
                                    const std::array<std::uint16_t, 3>& values) {
    Request request = begin(deviceAddress, form, kWriteReferenceValues);
    // Three values of four hex digits each add 12 payload characters.
    for (std::uint16_t value : values) appendHex4(request, value);
    return request;
}

Request framSizeRequest(std::uint8_t deviceAddress, RequestForm form) { return begin(deviceAddress, form, kFramSize); }

Request framReadRequest(std::uint8_t deviceAddress, RequestForm form, unsigned length) {
    Request request = begin(deviceAddress, form, kFramRead);
    // Reads always start at address 0, and a length above 9999 aborts in appendDecimal4.
    appendDecimal4(request, 0);
    appendDecimal4(request, length);
    return request;
}

Request framWriteBlockRequest(std::uint8_t deviceAddress, RequestForm form, unsigned blockOffset,
                              std::span<const std::uint8_t, kFramBlockSize> bytes) {
    Request request = begin(deviceAddress, form, kFramWrite);
    // The payload is the offset, the length 8 and then 16 hex characters; blockOffset 16 gives
    // "0016" "0008" followed by the data.
    appendDecimal4(request, blockOffset);
    appendDecimal4(request, kFramBlockSize);
    for (std::uint8_t byte : bytes) appendHex2(request, byte);
    return request;
}

Request framMarkerWriteRequest(std::uint8_t deviceAddress, RequestForm form) {
    // The marker byte sits at FRAM address 0 on numeric-form controllers, 511 on letter-form ones.
    Request request = begin(deviceAddress, form, kFramWrite);
    appendDecimal4(request, form == RequestForm::Numeric ? 0 : 511);
    appendDecimal4(request, 1);
    // The single byte 0x20 goes out as "20".
    appendHex2(request, 0x20);
    return request;
}

Request command1260Request(std::uint8_t deviceAddress, RequestForm form) {
    Request request = begin(deviceAddress, form, kCommand1260);
    // The letter form adds two zero fields of four hex digits each, eight '0' characters in all;
    // the numeric form sends the command alone.
    if (form == RequestForm::Letter) {
        appendHex4(request, 0);
        appendHex4(request, 0);
    }
    return request;
}

Request bootLoaderStartRequest(std::uint8_t deviceAddress, RequestForm form) {
    Request request = begin(deviceAddress, form, kBootLoaderStart);
    // These are the same eight zero characters as in the letter form of command1260Request,
    // written here as literal text.
    if (form == RequestForm::Letter) append(request, "00000000");
    return request;
}

}  // namespace protocol
