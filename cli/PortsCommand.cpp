/*
 * Lists the machine's serial ports for the ports command, as lines of text or as one JSON object.
 * runPorts takes the scan result and formats each SerialPortInfo with portLine or portRecord. An
 * empty scan still prints the empty list or nothing, then a note, and ends with kExitNothingFound.
 * portsCommand bundles the name, help text, --json option, argument check, run function and JSON
 * shape into the Command the program dispatches on.
 */
#include "PortsCommand.h"

#include <cstdio>

#include "Console.h"
#include "ExitCodes.h"
#include "JsonOutput.h"
#include "platform/comm/SerialPortScan.h"

namespace cli {
namespace {

using platform::comm::SerialPortInfo;

platform::Result<void> checkPorts(const CommandLine& line) {
    if (!line.arguments.empty())
        return platform::failure("ports takes no arguments (got '" + line.arguments.front() + "')");
    return {};
}

// Four lowercase hex digits with leading zeros, so a vendor id of 0x403 becomes "0403"; the buffer
// holds the four digits and the terminator, and snprintf cuts anything longer.
std::string hex4(std::uint16_t value) {
    char text[5];
    std::snprintf(text, sizeof text, "%04x", static_cast<unsigned>(value));
    return text;
}

// "/dev/ttyUSB0  ftdi_sio, USB 0403:6001 FTDI FT232R USB UART, serial A10K, /dev/serial/by-id/..., free"
std::string portLine(const SerialPortInfo& port) {
    // An empty driver is written as "driver unknown" so the path is never followed by an empty
    // field.
    std::string line = port.path + "  " + (port.driver.empty() ? "driver unknown" : port.driver);
    if (port.usb) {
        line += ", USB " + hex4(port.usb->vendorId) + ":" + hex4(port.usb->productId);
        // Manufacturer first, then product, each only when not empty, so a missing one leaves no
        // doubled space.
        for (const std::string* name : {&port.usb->manufacturer, &port.usb->product}) {
            if (!name->empty()) line += " " + *name;
        }
        if (!port.usb->serial.empty()) line += ", serial " + port.usb->serial;
    }
    if (!port.byId.empty()) line += ", " + port.byId;
    // The free or in-use state always ends the line; the holders are described by the comm
    // library's own text.
    line += port.holders.empty() ? ", free" : ", in use by " + platform::comm::describe(port.holders);
    return line;
}

// Empty text becomes JSON null, matching the TEXT|null fields in the shape that portsCommand
// documents.
Json textOrNull(const std::string& text) { return text.empty() ? Json(nullptr) : Json(text); }

Json portRecord(const SerialPortInfo& port) {
    // Stays null for a port without USB data, so "usb" is always present in the record.
    Json usb = nullptr;
    if (port.usb) {
        usb = {{"vendorId", port.usb->vendorId},
               {"productId", port.usb->productId},
               {"usbId", hex4(port.usb->vendorId) + ":" + hex4(port.usb->productId)},
               {"serial", textOrNull(port.usb->serial)},
               {"manufacturer", textOrNull(port.usb->manufacturer)},
               {"product", textOrNull(port.usb->product)}};
    }
    // Always an array, empty for a free port, so readers never see null here.
    Json holders = Json::array();
    for (const auto& holder : port.holders) holders.push_back({{"program", holder.program}, {"pid", holder.pid}});
    return {{"name", port.name},
            {"path", port.path},
            {"driver", textOrNull(port.driver)},
            {"usb", usb},
            {"byId", textOrNull(port.byId)},
            {"heldBy", holders}};
}

int runPorts(CommandContext& context) {
    const auto ports = platform::comm::scanSerialPorts(context.systemRoots);
    // The empty-list case falls through to the note below in both formats, so JSON output still
    // gets {"ports": []}.
    if (context.commandLine.flag("json")) {
        Json list = Json::array();
        for (const SerialPortInfo& port : ports) list.push_back(portRecord(port));
        context.console.printLine(jsonText({{"ports", list}}));
    } else {
        for (const SerialPortInfo& port : ports) context.console.printLine(portLine(port));
    }
    // The note is written after the list, so the JSON line on standard output is not interrupted
    // by it.
    if (ports.empty()) {
        context.console.printNote(
            "zolvane-cli: no serial port found; plug in the adapter (dmesg names the port it gets), or use --port "
            "sim:... to try the simulated devices");
        return kExitNothingFound;
    }
    return kExitOk;
}

}  // namespace

Command portsCommand() {
    return {"ports",
            "list the serial ports of this machine (from sysfs): path,\n"
            "              driver, USB adapter, its /dev/serial/by-id name (also a\n"
            "              --port) and who holds it; exit status 3 when there is none",
            {{"json", "       print the list as JSON", true}},
            checkPorts,
            runPorts,
            Talks::Nothing,
            "{\"ports\": [{\"name\": \"ttyUSB0\", \"path\": \"/dev/ttyUSB0\", \"driver\": TEXT|null,\n"
            "   \"usb\": {\"vendorId\": N, \"productId\": N, \"usbId\": \"0403:6001\",\n"
            "            \"serial\": TEXT|null, \"manufacturer\": TEXT|null,\n"
            "            \"product\": TEXT|null}|null,\n"
            "   \"byId\": PATH|null, \"heldBy\": [{\"program\": TEXT, \"pid\": N}]}]}"};
}

}  // namespace cli
