/*
 * Reads SCSI hosts and logical units from a sysfs tree whose root the caller passes, so a folder
 * of plain files can stand in for /sys. Every listing goes through entryNames, which gives an
 * empty list for a folder it cannot read, so an absent tree yields no hosts, no units and no sg
 * node rather than an error. Host numbers and unit addresses are parsed from folder names and
 * returned sorted, and hostFolder and unitFolder rebuild exactly those names.
 */
#include "linux/SysfsScsi.h"

#include "linux/FileBytes.h"

#include <algorithm>
#include <charconv>
#include <string_view>
#include <system_error>

namespace quillet {
namespace {

namespace fs = std::filesystem;

template <typename Number>
bool parseNumber(std::string_view text, Number& number) {
    auto end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, number);
    // Passes only a text that is wholly one in-range number: "12" passes, "12a" stops short of the
    // end, "-1" fails for an unsigned type and "4294967296" is out of range for 32 bits.
    return error == std::errc{} && stop == end && !text.empty();
}

std::optional<UnitAddress> parseUnitAddress(std::string_view name) {
    std::vector<std::string_view> fields;
    for (std::size_t start = 0;;) {
        auto colon = name.find(':', start);
        fields.push_back(name.substr(start, colon == std::string_view::npos ? colon : colon - start));
        if (colon == std::string_view::npos) break;
        start = colon + 1;
    }
    UnitAddress unit;
    // Other names in bus/scsi/devices, such as "host0" or "target0:0:2", do not split into four
    // numbers and are skipped; an empty field, as in "1::2:3", fails too.
    if (fields.size() != 4 || !parseNumber(fields[0], unit.host) || !parseNumber(fields[1], unit.channel) ||
        !parseNumber(fields[2], unit.target) || !parseNumber(fields[3], unit.lun)) {
        return std::nullopt;
    }
    return unit;
}

// The names in a folder; none when it cannot be listed.
std::vector<std::string> entryNames(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        names.push_back(it->path().filename().string());
    }
    return names;
}

}  // namespace

std::vector<std::uint32_t> scsiHostNumbers(const fs::path& sysfs) {
    constexpr std::string_view kPrefix = "host";
    std::vector<std::uint32_t> hosts;
    for (const auto& name : entryNames(sysfs / "class" / "scsi_host")) {
        std::uint32_t number = 0;
        if (name.starts_with(kPrefix) && parseNumber(std::string_view(name).substr(kPrefix.size()), number)) {
            hosts.push_back(number);
        }
    }
    std::sort(hosts.begin(), hosts.end());
    return hosts;
}

fs::path hostFolder(const fs::path& sysfs, std::uint32_t host) {
    return sysfs / "class" / "scsi_host" / ("host" + std::to_string(host));
}

std::vector<UnitAddress> unitsOfHost(const fs::path& sysfs, std::uint32_t host) {
    std::vector<UnitAddress> units;
    for (const auto& name : entryNames(sysfs / "bus" / "scsi" / "devices")) {
        auto unit = parseUnitAddress(name);
        if (unit && unit->host == host) units.push_back(*unit);
    }
    // The defaulted comparison orders by host, channel, target and lun as numbers, so 0:0:2:1
    // comes before 0:0:10:0.
    std::sort(units.begin(), units.end());
    return units;
}

fs::path unitFolder(const fs::path& sysfs, const UnitAddress& unit) {
    return sysfs / "bus" / "scsi" / "devices" /
           (std::to_string(unit.host) + ":" + std::to_string(unit.channel) + ":" + std::to_string(unit.target) + ":" +
            std::to_string(unit.lun));
}

std::optional<std::string> readAttribute(const fs::path& file) {
    auto bytes = readBinaryAttribute(file);
    if (!bytes) return std::nullopt;
    std::string text(bytes->begin(), bytes->end());
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
}

std::optional<std::vector<std::uint8_t>> readBinaryAttribute(const fs::path& file) {
    auto bytes = readFileBytes(file);
    if (!bytes) return std::nullopt;
    return std::vector<std::uint8_t>(bytes->begin(), bytes->end());
}

std::optional<std::string> sgNodeName(const fs::path& unit) {
    auto names = entryNames(unit / "scsi_generic");
    if (names.empty()) return std::nullopt;
    // The smallest name by text order is chosen, so "sg10" wins over "sg9".
    return *std::min_element(names.begin(), names.end());
}

}  // namespace quillet
