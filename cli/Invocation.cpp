/*
 * readInvocation checks the command line in a fixed order. Help or version ends the checks early.
 * Otherwise a command must be named and known, every option must apply to it, the command's own
 * check must pass, and the run settings must parse. runInvocation then sets the output mode,
 * writes the settings into the profile before the frame loads its device settings, and notes the
 * target. It runs the command, turns a shown error box into a failing status, and adds a hint when
 * the device did not answer.
 */
#include "Invocation.h"

#include "BoxPolicy.h"
#include "CommandTable.h"
#include "Console.h"
#include "ExitCodes.h"
#include "app/CMainFrame.h"
#include "platform/ResourceModule.h"
#include "platform/WinApp.h"
#include "protocol/ModelFamily.h"
#include "resources/ids/ProfileIds.h"
#include "serial/InterfaceSettings.h"
#include "serial/PortTableProfile.h"

namespace cli {
namespace {

// "port /dev/ttyUSB0 (COM1)", as the profile and the command line's settings give it for
// this run.
std::string portText(platform::WinApp& winApp) {
    // The COM number comes from the profile's interface section, with kDefaultComNumber as the
    // default, and the port table maps it to a device. COM1 mapped to /dev/ttyUSB0 gives "port
    // /dev/ttyUSB0 (COM1)"; an unmapped COM1 gives "port COM1 (no device set)".
    const int com = winApp.getProfileInt(platform::loadString(ids::kIdsSectionInterface),
                                         platform::loadString(ids::kIdsValuePort), serial::kDefaultComNumber);
    const std::string comName = "COM" + std::to_string(com);
    const auto port = serial::portTableFromProfile(winApp).nameFor(com);
    return port ? "port " + *port + " (" + comName + ")" : "port " + comName + " (no device set)";
}

// "device ID 3, model Varnis".
std::string deviceText(platform::WinApp& winApp) {
    const std::string section = platform::loadString(ids::kIdsSectionDevice);
    // Each value falls back to its default when the profile's device section lacks it.
    return "device " + winApp.getProfileString(section, platform::loadString(ids::kIdsValueDeviceText), "Pavona") +
           ", model " +
           winApp.getProfileString(section, platform::loadString(ids::kIdsValueModelName),
                                   std::string(protocol::kDefaultModelName));
}

std::string describeTarget(Talks talks, platform::WinApp& winApp) {
    // A scanning command names the ID range instead of one configured device.
    if (talks == Talks::ToAllIds) return portText(winApp) + ", scanning device IDs 0 to 15";
    return portText(winApp) + ", " + deviceText(winApp);
}

bool commandTakes(const Command& command, const std::string& name) {
    for (const CommandOption& option : command.options) {
        if (option.name == name) return true;
    }
    return false;
}

}  // namespace

platform::Result<Invocation> readInvocation(std::span<const std::string_view> args) {
    using platform::failure;
    auto line = parseCommandLine(args, valueOptions(), flagOptions());
    if (!line) return failure(line.error());
    Invocation invocation;
    invocation.line = std::move(*line);
    // Help and version return before the command lookup, so none of the later checks run.
    if (invocation.line.help || invocation.line.version) return invocation;
    if (invocation.line.command.empty()) return failure("no command given");
    invocation.command = findCommand(invocation.line.command);
    if (invocation.command == nullptr) return failure("unknown command '" + invocation.line.command + "'");
    for (const auto& [name, value] : invocation.line.values) {
        // A value option passes if it is program-wide or belongs to the command. A flag passes
        // only if the command lists it.
        if (!isProgramOption(name) && !commandTakes(*invocation.command, name)) {
            return failure("--" + name + " does not apply to " + invocation.command->name);
        }
    }
    for (const std::string& name : invocation.line.flags) {
        if (!commandTakes(*invocation.command, name)) {
            return failure("--" + name + " does not apply to " + invocation.command->name);
        }
    }
    // The command's own check runs before the run settings are parsed, so its message is the one
    // reported.
    if (auto checked = invocation.command->check(invocation.line); !checked) return failure(checked.error());
    auto settings = parseRunSettings(invocation.line);
    if (!settings) return failure(settings.error());
    invocation.settings = std::move(*settings);
    return invocation;
}

int runInvocation(const Invocation& invocation, platform::WinApp& winApp, CommandContext& context) {
    context.console.setQuiet(invocation.line.quiet);
    // This point is reached only for commands that list --json. It switches progress to JSON lines
    // and makes the policy report results as JSON.
    if (invocation.line.flag("json")) {
        context.console.setProgress(Console::Progress::JsonLines);
        context.policy.setJsonResults(true);
    }
    // The settings must be in the profile before LoadDeviceSettings so that the frame loads this
    // run's port and device.
    applyRunSettings(invocation.settings, winApp.profile());
    context.frame.LoadDeviceSettings();
    if (invocation.command->talks != Talks::Nothing) {
        context.console.printNote("zolvane-cli: " + describeTarget(invocation.command->talks, winApp));
    }
    const int ran = invocation.command->run(context);
    // An error box fails the run even when the command got to its end.
    const int status = ran == kExitOk && context.policy.failed() ? context.policy.failureStatus() : ran;
    // The hint is given only for commands that talk to one configured device, not for ID scans.
    if (status == kExitNoAnswer && invocation.command->talks == Talks::ToDevice) {
        context.console.printError("zolvane-cli: " + deviceText(winApp) + " did not answer on " + portText(winApp) +
                                   ": 'zolvane-cli detect' lists the device IDs and models that answer there.");
    }
    return status;
}

}  // namespace cli
