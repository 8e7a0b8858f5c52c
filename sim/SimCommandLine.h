#pragma once
// The command line of jukebox-sim:
//   jukebox-sim [--verbose] [--link PATH | --listen NAME] [--baud RATE] DEVICE...
// read into what the program needs, or into a message saying what is wrong with it.

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Result.h"
#include "sim/LineDevice.h"

namespace sim {

struct SimCommandLine {
    bool help = false;     // --help: nothing else is read
    bool version = false;  // --version: nothing else is read
    bool verbose = false;
    std::string link;              // empty: no link
    std::string listen;            // rfc2217://HOST:PORT or tcp://HOST:PORT; empty: a pseudo-terminal
    std::optional<unsigned> baud;  // none: the tool's speed; 0: unpaced
    std::vector<std::unique_ptr<LineDevice>> devices;  // in the order given
};

platform::Result<SimCommandLine> parseSimCommandLine(std::span<const std::string_view> args);

// The text of --help.
std::string simUsage();

}  // namespace sim
