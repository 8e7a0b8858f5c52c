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

Invocation readInvocation(std::span<const std::string_view> args) {
    Invocation invocation;
    invocation.line = parseCommandLine(args, valueOptions());
    const CommandLine& line = invocation.line;
    auto fail = [&invocation](std::string message) {
        invocation.error = std::move(message);
        return invocation;
    };
    if (!line.error.empty()) return fail(line.error);
    if (line.help) return invocation;
    if (line.command.empty()) return fail("no command given");
    invocation.command = findCommand(line.command);
    if (invocation.command == nullptr) return fail("unknown command '" + line.command + "'");
    for (const auto& [name, value] : line.values) {
        if (!isProgramOption(name) && !commandTakes(*invocation.command, name)) {
            return fail("--" + name + " does not apply to " + invocation.command->name);
        }
    }
    if (std::string problem = invocation.command->check(line); !problem.empty()) return fail(problem);
    invocation.settings = parseRunSettings(line);
    if (!invocation.settings.error.empty()) return fail(invocation.settings.error);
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
