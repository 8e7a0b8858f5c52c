#pragma once
// What sysfs tells about SCSI hosts and their logical units, read below a sysfs root
// ("/sys" on a running system, a folder of files in tests).

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace quillet {

// A logical unit as the SCSI midlayer names it: "H:C:T:L".
struct UnitAddress {
    std::uint32_t host = 0;
    std::uint32_t channel = 0;
    std::uint32_t target = 0;
    std::uint64_t lun = 0;

    auto operator<=>(const UnitAddress&) const = default;
};

// The numbers N of the hosts listed as "hostN" in class/scsi_host, ascending.
std::vector<std::uint32_t> scsiHostNumbers(const std::filesystem::path& sysfs);

// The folder class/scsi_host/hostN.
std::filesystem::path hostFolder(const std::filesystem::path& sysfs, std::uint32_t host);

// The logical units of host `host` listed in bus/scsi/devices, by channel, target and lun.
std::vector<UnitAddress> unitsOfHost(const std::filesystem::path& sysfs, std::uint32_t host);

// The folder bus/scsi/devices/H:C:T:L.
std::filesystem::path unitFolder(const std::filesystem::path& sysfs, const UnitAddress& unit);

// The text of an attribute file without its line end; nothing when it cannot be read.
std::optional<std::string> readAttribute(const std::filesystem::path& file);

// The bytes of a binary attribute file; nothing when it cannot be read.
std::optional<std::vector<std::uint8_t>> readBinaryAttribute(const std::filesystem::path& file);

// The name of the unit's sg node ("sg3"), nothing when the sg driver has none for it.
std::optional<std::string> sgNodeName(const std::filesystem::path& unit);

}  // namespace quillet
