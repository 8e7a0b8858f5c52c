#include "sim/SimCommandLine.h"

#include <set>

#include "sim/DeviceDescription.h"

namespace sim {

SimCommandLine parseSimCommandLine(std::span<const std::string_view> args) {
    SimCommandLine line;
    for (std::string_view arg : args) {
        if (arg == "--help" || arg == "-h") {
            line.help = true;
            return line;
        }
    }
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (arg == "--verbose" || arg == "-v") {
            line.verbose = true;
        } else if (arg == "--link") {
            if (i + 1 == args.size() || args[i + 1].empty()) {
                line.error = "--link needs a path";
                return line;
            }
            line.link = args[++i];
        } else if (arg.starts_with("--link=")) {
            line.link = arg.substr(7);
            if (line.link.empty()) {
                line.error = "--link needs a path";
                return line;
            }
        } else if (arg.starts_with("-")) {
            line.error = "unknown option '" + std::string(arg) + "'";
            return line;
        } else {
            DeviceDescriptionResult device = parseDeviceDescription(arg);
            if (!device.config) {
                line.error = device.error;
                return line;
            }
            line.controllers.push_back(std::move(*device.config));
        }
    }
    if (line.controllers.empty()) {
        line.error = "no DEVICE given";
        return line;
    }
    std::set<unsigned> ids;
    for (const ControllerConfig& controller : line.controllers) {
        if (!ids.insert(controller.id).second) {
            line.error = "two devices with id " + std::to_string(controller.id) + " would answer at once";
            return line;
        }
    }
    return line;
}

std::string simUsage() {
    return R"(Usage: jukebox-sim [--verbose] [--link PATH] DEVICE...

Puts simulated jukebox devices on a pseudo-terminal, prints the terminal's path as the
first line of standard output and serves the devices until SIGINT or SIGTERM.

Options:
  --link PATH    also make PATH a symbolic link to the terminal (an existing symbolic
                 link is replaced, any other file is left alone); removed at the end
  --verbose, -v  log every request heard and every reply sent to standard error
  --help, -h     show this text

DEVICE:
  controller:ID:KIND[:OPTION]...
      ID 0 to 63 (address byte 0x80 + ID; 63 is the Pavona address 0xBF).
      KIND irlend or halvex (numeric request form; kind codes 050500 and 070300)
           or jostra (letter request form).
  Options:
      fram=512|2048      FRAM size (default 512)
      ident=TEXT         identification text, up to 16 characters
      gate=N             gate value 0 to 65535 (default 1)
      selftest=N         self-test result code 0 to 9999 (default 0, passed)
      delay=MS           pause before every reply
      silent[=CMDS]      never answer
      badcrc[=CMDS]      answer with a wrong checksum
      garbage[=CMDS]     send noise bytes before the reply
      status=NN[@CMDS]   refuse with status NN (two digits) instead of carrying out
      chunk=N/MS[@CMDS]  send replies in pieces of N bytes, MS milliseconds apart
  CMDS limits a fault to some commands: codes separated by commas, numeric (1011) or
  letter form (A03, @01, ! or probe).

Examples:
  jukebox-sim controller:5:halvex:fram=2048
  jukebox-sim --link /tmp/jukebox controller:0:irlend:badcrc=1011 controller:12:jostra
  jukebox-sim controller:63:jostra:status=07@A03:chunk=8/20

Exit status: 0 after SIGINT or SIGTERM, 1 when the terminal or the link cannot be
made, 2 for a bad command line.
)";
}

}  // namespace sim
