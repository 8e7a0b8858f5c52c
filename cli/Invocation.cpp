#include "Invocation.h"

#include "BoxPolicy.h"
#include "CommandTable.h"
#include "ExitCodes.h"
#include "app/CMainFrame.h"
#include "platform/WinApp.h"

namespace cli {
namespace {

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
    if (invocation.line.help || invocation.line.version) return invocation;
    if (invocation.line.command.empty()) return failure("no command given");
    invocation.command = findCommand(invocation.line.command);
    if (invocation.command == nullptr) return failure("unknown command '" + invocation.line.command + "'");
    for (const auto& [name, value] : invocation.line.values) {
        if (!isProgramOption(name) && !commandTakes(*invocation.command, name)) {
            return failure("--" + name + " does not apply to " + invocation.command->name);
        }
    }
    for (const std::string& name : invocation.line.flags) {
        if (!commandTakes(*invocation.command, name)) {
            return failure("--" + name + " does not apply to " + invocation.command->name);
        }
    }
    if (auto checked = invocation.command->check(invocation.line); !checked) return failure(checked.error());
    auto settings = parseRunSettings(invocation.line);
    if (!settings) return failure(settings.error());
    invocation.settings = std::move(*settings);
    return invocation;
}

int runInvocation(const Invocation& invocation, platform::WinApp& winApp, CommandContext& context) {
    applyRunSettings(invocation.settings, winApp.profile());
    context.frame.LoadDeviceSettings();
    const int status = invocation.command->run(context);
    // An error box fails the run even when the command got to its end.
    return status == kExitOk && context.policy.failed() ? kExitFailure : status;
}

}  // namespace cli
