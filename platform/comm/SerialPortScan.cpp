#include "SerialPortScan.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <tuple>

namespace platform::comm {
namespace {

namespace fs = std::filesystem;

// The first line of a sysfs attribute; nothing when it cannot be read.
std::optional<std::string> attribute(const fs::path& file) {
    std::ifstream in(file);
    std::string text;
    if (!in || !std::getline(in, text)) return std::nullopt;
    return text;
}

std::optional<std::uint16_t> hexAttribute(const fs::path& file) {
    const auto text = attribute(file);
    if (!text || text->empty() || text->size() > 4 ||
        text->find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        return std::nullopt;
    return static_cast<std::uint16_t>(std::stoul(*text, nullptr, 16));
}

std::string linkName(const fs::path& link) {
    std::error_code ec;
    const fs::path target = fs::read_symlink(link, ec);
    return ec ? std::string() : target.filename().string();
}

// A built-in port reserved by its driver without a UART behind it reports type 0.
bool isPhantomUart(const fs::path& ttyFolder) {
    const auto type = attribute(ttyFolder / "type");
    return type && type->find_first_not_of(' ') != std::string::npos &&
           std::all_of(type->begin(), type->end(), [](char c) { return c == '0' || c == ' '; });
}

// The folders from the port's device up to (not including) the sysfs root.
std::vector<fs::path> ancestry(const fs::path& device, const fs::path& sysRoot) {
    std::vector<fs::path> folders;
    for (fs::path folder = device; !folder.empty() && folder != sysRoot && folder != folder.root_path();
         folder = folder.parent_path()) {
        folders.push_back(folder);
    }
    return folders;
}

// The driver that serves the port. Newer kernels put a serial-base port device between
// the terminal and the hardware's own driver ("port", "ctrl"); that driver is the one named.
std::string driverOf(const std::vector<fs::path>& folders) {
    for (const fs::path& folder : folders) {
        if (!fs::exists(folder / "driver")) continue;
        if (linkName(folder / "subsystem") == "serial-base") continue;
        return linkName(folder / "driver");
    }
    return {};
}

std::optional<UsbAdapter> usbAdapterOf(const std::vector<fs::path>& folders) {
    for (const fs::path& folder : folders) {
        const auto vendor = hexAttribute(folder / "idVendor");
        const auto product = hexAttribute(folder / "idProduct");
        if (!vendor || !product) continue;
        return UsbAdapter{*vendor, *product, attribute(folder / "serial").value_or(""),
                          attribute(folder / "manufacturer").value_or(""), attribute(folder / "product").value_or("")};
    }
    return std::nullopt;
}

// The by-id link that leads to `node`, or empty.
std::string byIdNameOf(const fs::path& node, const fs::path& byIdFolder) {
    std::error_code ec;
    std::vector<fs::path> links;
    for (const auto& entry : fs::directory_iterator(byIdFolder, ec)) links.push_back(entry.path());
    std::sort(links.begin(), links.end());
    for (const fs::path& link : links) {
        const fs::path target = fs::read_symlink(link, ec);
        if (ec) continue;
        const fs::path resolved = (target.is_absolute() ? target : byIdFolder / target).lexically_normal();
        if (resolved == node.lexically_normal()) return link.string();
    }
    return {};
}

// "ttyS10" as ("ttyS", 10, ""), so ports sort by kind, then by number.
std::tuple<std::string, unsigned long, std::string> sortKey(const std::string& name) {
    std::size_t digits = name.size();
    while (digits > 0 && std::isdigit(static_cast<unsigned char>(name[digits - 1]))) --digits;
    if (digits == name.size() || name.size() - digits > 9) return {name, 0, name};
    return {name.substr(0, digits), std::stoul(name.substr(digits)), name};
}

}  // namespace

std::vector<SerialPortInfo> scanSerialPorts(const SystemRoots& roots, Holders holders) {
    std::vector<SerialPortInfo> ports;
    std::error_code ec;
    const fs::path sysRoot = fs::weakly_canonical(roots.sys, ec);
    for (const auto& entry : fs::directory_iterator(roots.sys / "class" / "tty", ec)) {
        const fs::path tty = entry.path();
        std::error_code linkError;
        const fs::path device = fs::canonical(tty / "device", linkError);
        if (linkError || isPhantomUart(tty)) continue;
        SerialPortInfo port;
        port.name = tty.filename().string();
        const fs::path node = roots.dev / port.name;
        if (!fs::exists(node, linkError)) continue;
        port.path = node.string();
        const auto folders = ancestry(device, sysRoot);
        port.driver = driverOf(folders);
        port.usb = usbAdapterOf(folders);
        port.byId = byIdNameOf(node, roots.dev / "serial" / "by-id");
        if (holders == Holders::Find) port.holders = otherUsersOf(port.path, roots.proc);
        ports.push_back(std::move(port));
    }
    std::sort(ports.begin(), ports.end(),
              [](const SerialPortInfo& a, const SerialPortInfo& b) { return sortKey(a.name) < sortKey(b.name); });
    return ports;
}

}  // namespace platform::comm
