#pragma once
// One command of zolvane-cli: its name and help, the options of its own, a check of its
// part of the command line made before the program starts, and the run itself, which
// drives the function windows of the started program.

#include <string>
#include <vector>

#include "CommandLine.h"
#include "platform/comm/SerialPortScan.h"
#include "platform/Result.h"

class CMainFrame;

namespace platform {
class HeadlessBackend;
}

namespace cli {

class BoxPolicy;
class Console;

// What a command works with while the program runs.
struct CommandContext {
    const CommandLine& commandLine;
    CMainFrame& frame;
    // Runs the loops; its steps are the user's actions, taken when the loop is idle.
    platform::HeadlessBackend& backend;
    Console& console;
    BoxPolicy& policy;
    // Where the serial ports are looked up (the running system; a folder tree in tests).
    platform::comm::SystemRoots systemRoots = {};
};

struct CommandOption {
    std::string name;   // without dashes
    std::string help;   // "N   what it does"
    bool flag = false;  // a switch without a value (--json); otherwise the option takes one
};

// What a command talks to, which the run names before it starts.
enum class Talks {
    ToDevice,   // the port, the device and the model
    ToLoaders,  // the same, for the downloads, whose boot loaders detect cannot find
    ToAllIds,   // the port; the device ids are scanned
    Nothing,    // no port is opened
};

struct Command {
    std::string name;
    std::string summary;
    std::vector<CommandOption> options;
    // Whether the command line suits the command, or what is wrong.
    platform::Result<void> (*check)(const CommandLine&);
    // Returns the exit status.
    int (*run)(CommandContext&);
    Talks talks = Talks::ToDevice;
    // The form of its --json output, for --help; empty when it has none.
    std::string jsonSchema = {};
};

}  // namespace cli
