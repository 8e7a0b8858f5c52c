#pragma once
// The command line of zolvane-cli, read into its parts:
//   zolvane-cli [--OPTION VALUE | --OPTION=VALUE | --FLAG | --yes | -q | --help]... COMMAND [ARGUMENT]...
// Options may stand before or after the command; after "--" every word is the command or
// an argument, also one that begins with a dash (a file named "-x"). Which options take a value and which are
// flags is given by the caller (the program's own and those of its commands); any other
// name is refused.

#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Result.h"

namespace cli {

struct CommandLine {
    bool help = false;
    bool version = false;
    bool yes = false;
    bool quiet = false;                         // -q, --quiet: no progress and no notes, only results and errors
    std::string command;                        // empty when none was given
    std::vector<std::string> arguments;         // after the command, in order
    std::map<std::string, std::string> values;  // option name without dashes -> value
    std::set<std::string> flags;                // flags given, without dashes

    std::optional<std::string> value(const std::string& name) const;
    bool flag(const std::string& name) const { return flags.count(name) != 0; }
};

// The parts, or what makes the line unusable.
platform::Result<CommandLine> parseCommandLine(std::span<const std::string_view> args,
                                               const std::set<std::string>& valueOptions,
                                               const std::set<std::string>& flagOptions = {});

}  // namespace cli
