/*
 * Reads the argument words into a CommandLine in one pass from left to right. The first word that
 * is not an option becomes the command and later ones its arguments; the program's own switches
 * are known by name, and every other "--name" is checked against the caller's sets of flags and
 * value options. The first unusable word ends the parse with a failure, so no partly read line is
 * returned.
 */
#include "CommandLine.h"

namespace cli {

std::optional<std::string> CommandLine::value(const std::string& name) const {
    const auto found = values.find(name);
    // Absent gives nullopt; an empty value is never stored, since the parse refuses it.
    if (found == values.end()) return std::nullopt;
    return found->second;
}

platform::Result<CommandLine> parseCommandLine(std::span<const std::string_view> args,
                                               const std::set<std::string>& valueOptions,
                                               const std::set<std::string>& flagOptions) {
    CommandLine line;
    using platform::failure;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        // A lone "-" counts as a word, not an option.
        if (optionsEnded || !arg.starts_with("-") || arg == "-") {
            if (line.command.empty()) {
                line.command = arg;
            } else {
                line.arguments.emplace_back(arg);
            }
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "--help" || arg == "-h") {
            line.help = true;
        } else if (arg == "--version") {
            line.version = true;
        } else if (arg == "--yes") {
            line.yes = true;
        } else if (arg == "--quiet" || arg == "-q") {
            line.quiet = true;
        } else if (arg.starts_with("--") && arg.size() > 2) {
            const auto equals = arg.find('=');
            const std::string name(
                arg.substr(2, equals == std::string_view::npos ? std::string_view::npos : equals - 2));
            // Flags are looked up first, so a name in both sets is taken as a flag, and "--json=1"
            // is refused.
            if (flagOptions.count(name) != 0) {
                if (equals != std::string_view::npos) return failure("--" + name + " takes no value");
                line.flags.insert(name);
                continue;
            }
            if (valueOptions.count(name) == 0) return failure("unknown option --" + name);
            std::string value;
            if (equals != std::string_view::npos) {
                value = arg.substr(equals + 1);
            } else if (i + 1 < args.size()) {
                // The next word is taken whatever it begins with: "--trace -" takes "-", and
                // "--port --yes" takes "--yes" as the port.
                value = args[++i];
            } else {
                return failure("--" + name + " needs a value");
            }
            if (value.empty()) return failure("--" + name + " needs a value");
            // A repeated option is refused rather than the last one winning.
            if (line.values.count(name) != 0) return failure("--" + name + " is given twice");
            line.values.emplace(name, std::move(value));
        } else {
            // Single-dash words other than -h, -q and "-" land here, such as "-x".
            return failure("unknown option " + std::string(arg) + " (after -- it is taken as an argument)");
        }
    }
    return line;
}

}  // namespace cli
