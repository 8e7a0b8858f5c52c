/*
 * Maps request bytes to commands through a single table, kCatalogue, which pairs each command with
 * its numeric code and its letter form. decodeRequest classifies a frame body by the shape of the
 * characters after the address byte and looks the code up. parseCommandKey, hasForm and
 * commandName read the same table for option parsing and logs. A command whose form is empty in
 * the table exists only in the other form.
 */
#include "sim/Command.h"

#include <algorithm>
#include <array>

namespace sim {

namespace {

struct CatalogueEntry {
    Command command;
    std::string_view numeric;  // empty: no numeric form
    std::string_view letter;   // group letter and number; empty: no letter form
};

// Lookups scan this table linearly and take the first entry that matches.
constexpr std::array<CatalogueEntry, 21> kCatalogue{{
    {Command::Identify, "1011", ""},
    {Command::KindCode, "1020", ""},
    {Command::Probe, "", "!"},
    {Command::PasswordResetFirst, "1034", ""},
    {Command::PasswordResetSecond, "1036", ""},
    {Command::ReadTraceBuffer, "1230", "@01"},
    {Command::ClearTraceBuffer, "1231", "@02"},
    {Command::ReadEventCounters, "1232", "@03"},
    {Command::ClearEventCounters, "1233", "@04"},
    {Command::ReadOperationCounters, "1234", "@05"},
    {Command::ReadGateValue, "1235", "@00"},
    {Command::SelfTest, "1241", "F00"},
    {Command::ReadOffsets, "1250", "A01"},
    {Command::WriteOffsets, "1251", "A03"},
    {Command::ReadReferences, "1252", "A02"},
    {Command::WriteReferences, "1253", "A04"},
    {Command::CommitMarker, "1260", "B00"},
    {Command::StartBootLoader, "1261", "B01"},
    {Command::ReadFram, "1280", "C01"},
    {Command::WriteFram, "1281", "C02"},
    {Command::FramSize, "1282", "C00"},
}};

bool isDigit(std::uint8_t c) { return c >= '0' && c <= '9'; }

bool isGroupLetter(std::uint8_t c) { return c == '@' || c == 'A' || c == 'B' || c == 'C' || c == 'F'; }

Command findNumeric(std::string_view code) {
    auto it =
        std::find_if(kCatalogue.begin(), kCatalogue.end(), [&](const CatalogueEntry& e) { return e.numeric == code; });
    return it == kCatalogue.end() ? Command::Unknown : it->command;
}

Command findLetter(std::string_view letterAndNumber) {
    auto it = std::find_if(kCatalogue.begin(), kCatalogue.end(),
                           [&](const CatalogueEntry& e) { return e.letter == letterAndNumber; });
    return it == kCatalogue.end() ? Command::Unknown : it->command;
}

std::string textOf(std::span<const std::uint8_t> bytes) { return std::string(bytes.begin(), bytes.end()); }

}  // namespace

std::optional<Request> decodeRequest(std::span<const std::uint8_t> body) {
    if (body.size() < 2) {
        return std::nullopt;
    }
    // This skips the address byte; since the size is at least 2, rest[0] is valid below.
    const auto rest = body.subspan(1);
    // Four digits take precedence over the other forms. An unlisted code still decodes, as
    // Command::Unknown, keeping the code as header. For example, rest "1251xyz" gives WriteOffsets
    // with header "1251" and payload "xyz".
    if (rest.size() >= 4 && std::all_of(rest.begin(), rest.begin() + 4, isDigit)) {
        const std::string code = textOf(rest.first(4));
        return Request{RequestForm::Numeric, findNumeric(code), code, textOf(rest.subspan(4))};
    }
    if (rest[0] == '!') {
        return Request{RequestForm::Letter, Command::Probe, "!", textOf(rest.subspan(1))};
    }
    // For example, "A0312" gives WriteOffsets with header "A" (the letter alone) and payload "12";
    // an unlisted pair such as "A09" gives Unknown.
    if (isGroupLetter(rest[0]) && rest.size() >= 3 && isDigit(rest[1]) && isDigit(rest[2])) {
        const std::string letterAndNumber = textOf(rest.first(3));
        return Request{RequestForm::Letter, findLetter(letterAndNumber), letterAndNumber.substr(0, 1),
                       textOf(rest.subspan(3))};
    }
    return std::nullopt;
}

std::optional<Command> parseCommandKey(std::string_view key) {
    // "!" would also match the catalogue's letter column; "probe" is the extra spelling accepted
    // here.
    if (key == "!" || key == "probe") {
        return Command::Probe;
    }
    for (const CatalogueEntry& entry : kCatalogue) {
        if ((!entry.numeric.empty() && entry.numeric == key) || (!entry.letter.empty() && entry.letter == key)) {
            return entry.command;
        }
    }
    return std::nullopt;
}

// Unknown has no catalogue entry, so it reports no form.
bool hasForm(Command command, RequestForm form) {
    for (const CatalogueEntry& entry : kCatalogue) {
        if (entry.command == command) {
            return !(form == RequestForm::Numeric ? entry.numeric : entry.letter).empty();
        }
    }
    return false;
}

// Probe has only a letter form, so its name is "!".
std::string commandName(Command command) {
    for (const CatalogueEntry& entry : kCatalogue) {
        if (entry.command == command) {
            return std::string(entry.numeric.empty() ? entry.letter : entry.numeric);
        }
    }
    return "unknown";
}

}  // namespace sim
