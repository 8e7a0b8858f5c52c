#pragma once
// The commands of zolvane-cli and the help text that lists them.

#include <set>
#include <span>
#include <string>

#include "Command.h"

namespace cli {

std::span<const Command> commands();
const Command* findCommand(const std::string& name);
// The options with a value that every command takes (--port, --device, ...).
std::span<const CommandOption> programOptions();
bool isProgramOption(const std::string& name);
// Every option that takes a value: the program's own and those of all commands.
std::set<std::string> valueOptions();
// Every option without a value (apart from --yes and --help).
std::set<std::string> flagOptions();
std::string usageText();

}  // namespace cli
