#include "linux/LinuxHost.h"

#include "host/DebugOutput.h"
#include "host/InquiryRecord.h"
#include "linux/AccessAdvice.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <string_view>

namespace quillet {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kDisplayNameLimit = 255;
constexpr std::size_t kInquiryLength = 36;
constexpr std::string_view kScanAllChannelsTargetsAndLuns = "- - -\n";
constexpr std::uint64_t kSectorBytes = 512;

std::optional<std::uint64_t> numberAttribute(const fs::path& file) {
    auto text = readAttribute(file);
    if (!text) return std::nullopt;
    std::uint64_t number = 0;
    auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), number);
    if (error != std::errc{} || end != text->data() + text->size() || text->empty()) return std::nullopt;
    return number;
}

// Standard inquiry data as the midlayer keeps it; from its type, vendor, model and
// revision attributes (fixed-width texts) when the kernel does not offer the raw bytes.
std::vector<std::uint8_t> inquiryData(const fs::path& unit) {
    if (auto raw = readBinaryAttribute(unit / "inquiry"); raw && !raw->empty()) return *raw;
    std::vector<std::uint8_t> inquiry(kInquiryLength, 0);
    inquiry[0] = static_cast<std::uint8_t>(numberAttribute(unit / "type").value_or(0) & 0x1F);
    auto put = [&](const char* attribute, std::size_t offset, std::size_t width) {
        auto text = readBinaryAttribute(unit / attribute).value_or(std::vector<std::uint8_t>{});
        if (!text.empty() && text.back() == '\n') text.pop_back();
        std::fill_n(inquiry.begin() + static_cast<std::ptrdiff_t>(offset), width, std::uint8_t{' '});
        std::copy_n(text.begin(), std::min(width, text.size()), inquiry.begin() + static_cast<std::ptrdiff_t>(offset));
    };
    put("vendor", 8, 8);
    put("model", 16, 16);
    put("rev", 32, 4);
    return inquiry;
}

// The limit a unit's block device sets, when it has one.
std::optional<std::uint32_t> blockQueueLimit(const fs::path& unit) {
    std::error_code error;
    for (fs::directory_iterator it(unit / "block", error), end; !error && it != end; it.increment(error)) {
        if (auto kilobytes = numberAttribute(it->path() / "queue" / "max_sectors_kb")) {
            return static_cast<std::uint32_t>(std::min<std::uint64_t>(*kilobytes * 1024, UINT32_MAX));
        }
    }
    return std::nullopt;
}

std::uint64_t steadyMilliseconds() {
    using namespace std::chrono;
    return static_cast<std::uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

}  // namespace

LinuxHost::LinuxHost(LinuxHostSettings settings, std::unique_ptr<SgDriver> driver, MillisecondClock clock)
    : settings_(std::move(settings)), driver_(std::move(driver)), clock_(std::move(clock)) {}

std::uint32_t LinuxHost::countAdapters() {
    return static_cast<std::uint32_t>(scsiHostNumbers(settings_.sysfsRoot).size());
}

std::optional<std::uint32_t> LinuxHost::hostNumber(std::uint32_t adapter) const {
    auto hosts = scsiHostNumbers(settings_.sysfsRoot);
    if (adapter >= hosts.size()) return std::nullopt;
    return hosts[adapter];
}

// The driver's name and the device the host hangs off, as in "ahci on ata1".
std::string LinuxHost::displayName(std::uint32_t host) const {
    auto folder = hostFolder(settings_.sysfsRoot, host);
    auto driver = readAttribute(folder / "proc_name").value_or("");
    std::string name = driver.empty() || driver == "(null)" ? "SCSI host " + std::to_string(host) : driver;
    std::error_code error;
    auto device = fs::canonical(folder / "device", error);
    if (!error && device.has_parent_path()) name += " on " + device.parent_path().filename().string();
    if (name.size() > kDisplayNameLimit) name.resize(kDisplayNameLimit);
    return name;
}

std::unique_ptr<SgDevice> LinuxHost::openSgNode(const UnitAddress& unit) {
    auto name = sgNodeName(unitFolder(settings_.sysfsRoot, unit));
    if (!name) {
        debugOutput("unit " + unitFolder(settings_.sysfsRoot, unit).filename().string() +
                    " has no sg node: is the sg driver loaded?");
        return nullptr;
    }
    auto node = settings_.devRoot / *name;
    auto opened = driver_->open(node);
    if (!opened) {
        debugOutput(accessAdvice(node, opened.error()));
        return nullptr;
    }
    return std::move(*opened);
}

// Asked quietly: a node the user may not open leaves the block queue's limit, or none, and
// the capabilities are still complete.
std::optional<std::uint32_t> LinuxHost::transferLimit(const UnitAddress& unit) {
    auto folder = unitFolder(settings_.sysfsRoot, unit);
    if (auto name = sgNodeName(folder)) {
        if (auto device = driver_->open(settings_.devRoot / *name)) {
            if (auto bytes = (*device)->maximumTransferBytes()) return *bytes;
        }
    }
    return blockQueueLimit(folder);
}

// What a request to the host may carry when no unit says: the host's max_sectors where its
// driver publishes it, else the size the sg driver reserves for one request (its module
// setting, or the kernel's default), which every request to a unit through sg may use.
std::uint32_t LinuxHost::hostTransferLimit(std::uint32_t host) const {
    if (auto sectors = numberAttribute(hostFolder(settings_.sysfsRoot, host) / "max_sectors");
        sectors && *sectors > 0) {
        return static_cast<std::uint32_t>(std::min<std::uint64_t>(*sectors * kSectorBytes, UINT32_MAX));
    }
    auto reserved = numberAttribute(settings_.sysfsRoot / "module" / "sg" / "parameters" / "def_reserved_size");
    if (reserved && *reserved > 0) return static_cast<std::uint32_t>(std::min<std::uint64_t>(*reserved, UINT32_MAX));
    return SG_DEF_RESERVED_SIZE;
}

std::optional<AdapterCapabilities> LinuxHost::adapterCapabilities(std::uint32_t adapter) {
    auto host = hostNumber(adapter);
    if (!host) return std::nullopt;
    AdapterCapabilities caps;
    caps.displayName = displayName(*host);
    if (auto id = numberAttribute(hostFolder(settings_.sysfsRoot, *host) / "this_id"); id && *id <= INT32_MAX) {
        caps.initiatorId = static_cast<std::int32_t>(*id);
    }
    // The smallest of the units' limits: a transfer within it suits every unit of the host.
    std::optional<std::uint32_t> limit;
    for (const auto& unit : unitsOfHost(settings_.sysfsRoot, *host)) {
        if (auto unitLimit = transferLimit(unit)) limit = std::min(limit.value_or(UINT32_MAX), *unitLimit);
    }
    caps.maximumTransferLength = limit ? *limit : hostTransferLimit(*host);
    return caps;
}

std::optional<std::vector<DeviceRecord>> LinuxHost::devices(std::uint32_t adapter) {
    auto host = hostNumber(adapter);
    if (!host) return std::nullopt;
    std::vector<DeviceRecord> records;
    for (const auto& unit : unitsOfHost(settings_.sysfsRoot, *host)) {
        auto folder = unitFolder(settings_.sysfsRoot, unit);
        // The record's numbers are Java ints: a unit that needs larger ones could not be
        // addressed by what the list says, so the list leaves it out and says so.
        if (unit.channel > INT32_MAX || unit.target > INT32_MAX || unit.lun > INT32_MAX) {
            debugOutput("unit " + folder.filename().string() + " left out of the device list: its numbers do not fit");
            continue;
        }
        auto record = deviceRecordFromInquiry(inquiryData(folder));
        record.bus = static_cast<std::int32_t>(unit.channel);
        record.targetId = static_cast<std::int32_t>(unit.target);
        record.lun = static_cast<std::int32_t>(unit.lun);
        std::error_code error;
        record.claimed = fs::exists(folder / "driver", error);
        records.push_back(record);
    }
    return records;
}

std::optional<PassThroughResult> LinuxHost::execute(const PassThroughRequest& request) {
    if (request.cdb.size() > kMaximumCdbLength) return std::nullopt;
    auto host = hostNumber(request.adapter);
    if (!host) return std::nullopt;
    // The numbers name the unit whole, as the device list gives them.
    UnitAddress unit{*host, request.pathId, request.targetId, request.lun};
    std::error_code error;
    if (auto folder = unitFolder(settings_.sysfsRoot, unit); !fs::is_directory(folder, error)) {
        debugOutput("no unit " + folder.filename().string() + " on adapter " + std::to_string(request.adapter) +
                    ": the command was not sent");
        return std::nullopt;
    }
    auto device = openSgNode(unit);
    if (device == nullptr) return std::nullopt;
    return runSgCommand(*device, request, clock_);
}

bool LinuxHost::rescanBus(std::uint32_t adapter) {
    auto host = hostNumber(adapter);
    if (!host) return false;
    auto scan = hostFolder(settings_.sysfsRoot, *host) / "scan";
    int fd = ::open(scan.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) {
        debugOutput(accessAdvice(scan, errno));
        return false;
    }
    auto written = ::write(fd, kScanAllChannelsTargetsAndLuns.data(), kScanAllChannelsTargetsAndLuns.size());
    bool accepted = written == static_cast<ssize_t>(kScanAllChannelsTargetsAndLuns.size());
    ::close(fd);
    return accepted;
}

bool LinuxHost::install() {
    auto folder = folderOfLibrary(settings_.libraryFile);
    return folder && addToLibraryPathList(settings_.libraryPathList, *folder);
}

bool LinuxHost::uninstall() {
    auto folder = folderOfLibrary(settings_.libraryFile);
    return folder && removeFromLibraryPathList(settings_.libraryPathList, *folder);
}

std::unique_ptr<ScsiHost> runningLinuxHost() {
    return std::make_unique<LinuxHost>(linuxHostSettingsFromEnvironment(), kernelSgDriver(), steadyMilliseconds);
}

}  // namespace quillet
