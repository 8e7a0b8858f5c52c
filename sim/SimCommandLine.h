#pragma once
// The command line of jukebox-sim:
//   jukebox-sim [--verbose] [--link PATH] DEVICE...
// read into what the program needs, or into a message saying what is wrong with it.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "sim/ControllerConfig.h"

namespace sim {

struct SimCommandLine {
    bool help = false;
    bool verbose = false;
    std::string link;  // empty: no link
    std::vector<ControllerConfig> controllers;
    std::string error;  // set when the command line cannot be used
};

SimCommandLine parseSimCommandLine(std::span<const std::string_view> args);

// The text of --help.
std::string simUsage();

}  // namespace sim
