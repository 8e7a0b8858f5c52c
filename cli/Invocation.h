#pragma once
// A command line of zolvane-cli checked as a whole before the program starts: the
// command, its options and the one-run settings, or what is wrong, or the help request.

#include <span>
#include <string>
#include <string_view>

#include "Command.h"
#include "CommandLine.h"
#include "RunSettings.h"

namespace platform {
class WinApp;
}

namespace cli {

struct Invocation {
    CommandLine line;
    const Command* command = nullptr;
    RunSettings settings;
};

// The command line checked as a whole, or what makes it unusable.
platform::Result<Invocation> readInvocation(std::span<const std::string_view> args);

// Runs the command of `invocation` in a started program: the one-run settings go into the
// profile of `winApp` as overrides, the frame re-reads the device settings, then the
// command drives the function windows. Returns the exit status.
int runInvocation(const Invocation& invocation, platform::WinApp& winApp, CommandContext& context);

}  // namespace cli
