/*
 * Builds the table of commands once and derives from it the name lookup, the option-name sets the
 * parser needs, and the help text. commands() holds a static array made on first use; every other
 * function iterates it, so adding a command to it is enough for it to be found, parsed and listed.
 * valueOptions and flagOptions merge the names across all commands, so the parser accepts any
 * command's option whatever command is given; which command may use it is not settled here.
 */
#include "CommandTable.h"

#include "DetectCommand.h"
#include "ReferenceCommand.h"
#include "SelftestCommand.h"
#include "DownloadCommand.h"
#include "FramCommand.h"
#include "ResetPasswordsCommand.h"
#include "EventsCommand.h"
#include "ExitCodes.h"
#include "PortsCommand.h"
#include "app/CTarquilWinApp.h"
#include "platform/Profile.h"
#include "resources/ids/ShellIds.h"

namespace cli {

std::span<const Command> commands() {
    // A function-local static, initialised once and thread-safe since C++11; the returned span
    // refers to it for the program's life, and its order is the order of the help listing and of
    // findCommand's search.
    static const Command table[] = {detectCommand(), selftestCommand(),       referenceCommand(), downloadCommand(),
                                    framCommand(),   resetPasswordsCommand(), eventsCommand(),    portsCommand()};
    return table;
}

const Command* findCommand(const std::string& name) {
    for (const Command& command : commands()) {
        // The pointer stays valid for the program's life; an unknown name, the empty one too,
        // gives nullptr.
        if (command.name == name) return &command;
    }
    return nullptr;
}

std::span<const CommandOption> programOptions() {
    // Each help text begins with its value's name padded so the description lines up at column 19,
    // as in the --yes lines of usageText; continuation lines carry 19 spaces of their own.
    static const CommandOption options[] = {
        {"port",
         "PORT      COM1 to COM4, a device path such as /dev/ttyUSB0 or a\n"
         "                   stable name from /dev/serial/by-id (used as COM1; 'ports'\n"
         "                   lists them), a terminal server's port rfc2217://HOST:PORT\n"
         "                   or tcp://HOST:PORT, or simulated devices: sim:controller:3:halvex"},
        {"device", "DEVICE  \"Pavona\" or \"ID n\" with n from 0 to 63"},
        {"model", "MODEL    Tessiva, Varnis or Pellora"},
        {"profile", "FILE   use this profile file in place of the usual one"},
        {"trace",
         "FILE     write the bytes received on the line to FILE as the trace window\n"
         "                   shows them, one row a line ('-': standard error)"},
    };
    // Holds no flags: --yes, -q, --help and --version are recognised by parseCommandLine itself.
    return options;
}

bool isProgramOption(const std::string& name) {
    for (const CommandOption& option : programOptions()) {
        if (option.name == name) return true;
    }
    return false;
}

std::set<std::string> valueOptions() {
    std::set<std::string> names;
    // Every program option takes a value.
    for (const CommandOption& option : programOptions()) names.insert(option.name);
    for (const Command& command : commands()) {
        for (const CommandOption& option : command.options) {
            // A name that one command uses as a flag and another with a value lands in both sets,
            // and the parser's check of flags first makes it a flag for every command.
            if (!option.flag) names.insert(option.name);
        }
    }
    return names;
}

std::set<std::string> flagOptions() {
    std::set<std::string> names;
    for (const Command& command : commands()) {
        for (const CommandOption& option : command.options) {
            if (option.flag) names.insert(option.name);
        }
    }
    return names;
}

namespace {

// The form of each command's --json output.
std::string jsonHelp() {
    std::string text =
        "JSON output (--json):\n"
        "  Results are one JSON object on standard output, numbers as numbers;\n"
        "  progress is one JSON line per step on standard error,\n"
        "    {\"progress\": {\"label\": TEXT, \"position\": N, \"minimum\": N,\n"
        "                  \"maximum\": N, \"percent\": N}}\n";
    for (const Command& command : commands()) {
        if (command.jsonSchema.empty()) continue;
        text += "  " + command.name + ":\n    ";
        // Each line break of the schema gets a four-space indent, so a schema of several lines
        // stays under its command's name.
        for (char c : command.jsonSchema) text += c == '\n' ? std::string("\n    ") : std::string(1, c);
        text += "\n";
    }
    return text;
}

}  // namespace

std::string usageText() {
    std::string text =
        "Usage: zolvane-cli [OPTION]... COMMAND [COMMAND OPTION]... [--] [ARGUMENT]...\n"
        "Runs the functions of the jukebox service tool from a terminal, with the desktop\n"
        "program's profile.\n"
        "\n"
        "Commands:\n";
    for (const Command& command : commands()) {
        // Names are padded to 12 columns and a longer name gets one space: "detect" gets six,
        // putting its summary at column 15.
        text += "  " + command.name + std::string(command.name.size() < 12 ? 12 - command.name.size() : 1, ' ') +
                command.summary + "\n";
        // A command's own options follow it, indented six spaces.
        for (const CommandOption& option : command.options) text += "      --" + option.name + " " + option.help + "\n";
    }
    text +=
        "\n"
        "Options (for this run only; the profile keeps its values):\n";
    for (const CommandOption& option : programOptions()) text += "  --" + option.name + " " + option.help + "\n";
    text +=
        "  --yes            answer Yes to the questions a function asks; without it they are\n"
        "                   answered No and the command ends with exit status 4\n"
        "  -q, --quiet      print no progress and no notes (which port, device and model\n"
        "                   the run uses, what it does now): only results and errors\n"
        "  --               end of the options: every word after it is the command or an\n"
        "                   argument, also one that begins with '-'\n"
        "  --help           show this text\n"
        "  --version        show the program's version\n"
        "\n"
        "Profile: zolvane-cli and the desktop program zolvane use the technician's profile,\n"
        "$ZOLVANE_PROFILE when set, else $XDG_CONFIG_HOME (or ~/.config)/tarquil-jukebox/\n"
        "tarquil-jukebox-service-application.ini (one that earlier versions kept in\n"
        "Tarquil Jukebox/Tarquil Jukebox Service Application.ini stays there);\n"
        "here: " +
        platform::Profile::defaultLocation(CTarquilWinApp::registryKey(), ids::kAppTitle).string() +
        "\n--profile FILE uses another file (never creating folders). Only detect --save writes\n"
        "to the profile, and says which file it wrote.\n"
        "\n" +
        jsonHelp() + "\n" + kExitStatusHelp;
    return text;
}

}  // namespace cli
