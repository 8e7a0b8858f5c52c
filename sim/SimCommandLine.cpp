/*
 * Reads jukebox-sim's arguments into a SimCommandLine in two passes. The first pass looks only for
 * --help or --version and returns at once, so these win over any error elsewhere on the line. The
 * second pass reads options and device descriptions left to right and builds each device through
 * makeDevice. Checks that need the whole line run after the loop: at least one device, not both
 * --link and --listen, and no two devices answering one id. Every failure carries the message that
 * main prints before it exits with status 2.
 */
#include "sim/SimCommandLine.h"

#include "sim/DeviceFactory.h"
#include "sim/FixedText.h"

namespace sim {

platform::Result<SimCommandLine> parseSimCommandLine(std::span<const std::string_view> args) {
    using platform::failure;
    SimCommandLine line;
    // Scanning for help and version first means "jukebox-sim --bogus --help" shows the help
    // instead of refusing the unknown option; nothing else on the line is read.
    for (std::string_view arg : args) {
        if (arg == "--help" || arg == "-h") {
            line.help = true;
            return line;
        }
        if (arg == "--version") {
            line.version = true;
            return line;
        }
    }
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (arg == "--verbose" || arg == "-v") {
            line.verbose = true;
        } else if (arg == "--link") {
            // The next argument is taken whatever it looks like, so "--link --verbose" names a
            // link "--verbose"; only a missing or empty one is refused.
            if (i + 1 == args.size() || args[i + 1].empty()) {
                return failure("--link needs a path");
            }
            line.link = args[++i];
        } else if (arg.starts_with("--link=")) {
            // 7 is the length of "--link=", so "--link=/tmp/j" gives "/tmp/j" and "--link=" alone
            // leaves the path empty and fails.
            line.link = arg.substr(7);
            if (line.link.empty()) {
                return failure("--link needs a path");
            }
        } else if (arg == "--listen") {
            // Only the scheme prefix is checked here; the rest of the name goes unread to
            // NetworkListener::open in serveOnNetwork, which returns 1 when it cannot open it.
            if (i + 1 == args.size() || !(args[i + 1].starts_with("rfc2217://") || args[i + 1].starts_with("tcp://"))) {
                return failure("--listen needs rfc2217://HOST:PORT or tcp://HOST:PORT");
            }
            line.listen = args[++i];
        } else if (arg == "--baud" || arg.starts_with("--baud=")) {
            // Both spellings share one check: "--baud" takes the next argument, or an empty value
            // when it is the last, and "--baud=9600" takes the text after its seven characters,
            // "9600".
            const std::string_view value = arg == "--baud" ? (i + 1 < args.size() ? args[++i] : "") : arg.substr(7);
            line.baud = readDecimal(value);
            // A value readDecimal cannot read leaves baud empty and fails, as does a rate above
            // 4000000; 0 is accepted and means unpaced.
            if (!line.baud || *line.baud > 4000000) return failure("--baud needs a rate in baud (0: unpaced)");
        } else if (arg.starts_with("-")) {
            return failure("unknown option '" + std::string(arg) + "'");
        } else {
            DeviceResult device = makeDevice(arg);
            if (!device) {
                return failure(device.error());
            }
            // Devices keep the command line's order; SimulatedLine sends their answers in the
            // order they were added.
            line.devices.push_back(std::move(*device));
        }
    }
    if (line.devices.empty()) {
        return failure("no DEVICE given");
    }
    // Checked after the loop so the order of the two options does not matter.
    if (!line.listen.empty() && !line.link.empty()) {
        return failure("--link names the pseudo-terminal, which --listen does not make; give one of them");
    }
    // Needs every device made first, so it runs once over the whole list.
    if (auto distinct = checkOneAnswerPerId(line.devices); !distinct) {
        return failure(distinct.error());
    }
    return line;
}

// The fixed text with deviceTypesHelp() spliced in under the DEVICE heading.
std::string simUsage() {
    return R"(Usage: jukebox-sim [--verbose] [--link PATH | --listen NAME] [--baud RATE] DEVICE...

Puts simulated jukebox devices on a pseudo-terminal, prints the terminal's path as the
first line of standard output and serves the devices until SIGINT or SIGTERM.

Options:
  --link PATH    also make PATH a symbolic link to the terminal (an existing symbolic
                 link is replaced, any other file is left alone); removed at the end
  --listen NAME  serve the devices on the network instead, one client at a time:
                 rfc2217://HOST:PORT (RFC 2217: the devices see the client's DTR,
                 RTS and flow control) or tcp://HOST:PORT (raw bytes); port 0 takes
                 any free port. The first line of standard output is then the name
                 to connect to (rfc2217://127.0.0.1:40123)
  --baud RATE    the line's speed: bytes take their time on the wire in each direction
                 at RATE baud and the tool's framing (9600 8N1: 1.0417 ms a byte; a
                 pseudo-terminal shows only the stop bits of it), and every device
                 answers after its turnaround (default 3 ms). Without this option the
                 line runs at the speed the tool set on the terminal (9600 until it
                 sets one); --baud 0 passes bytes at once and the devices answer at once
  --verbose, -v  log every request heard and every reply sent to standard error
  --help, -h     show this text
  --version      show the program's version

DEVICE:
)" + deviceTypesHelp() +
           R"(
The line: a pseudo-terminal carries bytes only. The devices never see the tool's DTR
and RTS (a pseudo-terminal refuses to set them) nor whether it has XON/XOFF flow
control on; to them all three stay off. The tool's built-in "sim:" line shows all
three. XON and XOFF a device sends pass like any byte, so a tool that has XON/XOFF
flow control on is paced by them on either line.
The signal USR1 (kill -USR1 PID) tells the devices that the tool raised DTR and
dropped RTS, as the network board and PV downloads do when they start: it enters the
network board's boot loader and starts the PV monitor on a pseudo-terminal, once for
each download.
The terminal itself takes whatever the tool writes into its buffer at once; a tool
that streams (the PV download) may therefore write far ahead of what the wire has
carried, though the device still hears it at the line's speed.

Protocol violations: the boot loaders take one line at a time; a line that arrives
before their answer to the line before has gone out is a fault of the tool. With
--verbose each is logged as it is counted, and at the end jukebox-sim says how many
the devices counted in all (both on standard error).

Examples:
  jukebox-sim controller:5:halvex:fram=2048
  jukebox-sim --link /tmp/jukebox controller:0:irlend:badcrc=1011 controller:12:jostra
  jukebox-sim controller:63:jostra:status=07@A03:chunk=8/20
  jukebox-sim controller:5:halvex:silent@1011#2:badcrc@1281#at=16#once
  jukebox-sim --link /tmp/jukebox controller:63:irlend bootloader:63
  jukebox-sim --link /tmp/jukebox netboard      (then kill -USR1 PID)
  jukebox-sim --link /tmp/jukebox pvmonitor:xoff=512/50
  jukebox-sim --listen rfc2217://127.0.0.1:7000 controller:63:irlend netboard
  jukebox-sim --baud 0 --link /tmp/jukebox controller:5:halvex   (answers at once)
  jukebox-sim --link /tmp/jukebox bootloader:63:turnaround=20 controller:63:irlend

Exit status: 0 after SIGINT or SIGTERM, 1 when the terminal, the link or the listening
socket cannot be made, 2 for a bad command line.
)";
}

}  // namespace sim
