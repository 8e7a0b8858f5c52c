#include "FramCommand.h"

#include "BoxPolicy.h"
#include "Console.h"
#include "ExitCodes.h"
#include "FunctionDriver.h"
#include "functions/SafetySettings.h"
#include "platform/FileRule.h"
#include "platform/Profile.h"
#include "platform/WinApp.h"
#include "resources/ids/ShellIds.h"

namespace cli {
namespace {

struct FramAction {
    const char* name;
    unsigned commandId;
    bool takesFile;
};

constexpr FramAction kActions[] = {
    {"save", ids::kCmdFramSave, true},
    {"load", ids::kCmdFramLoad, true},
    {"mark", ids::kCmdFramMarker, false},
};

const FramAction* findAction(const std::string& name) {
    for (const FramAction& action : kActions) {
        if (name == action.name) return &action;
    }
    return nullptr;
}

platform::Result<void> checkFram(const CommandLine& line) {
    const auto& args = line.arguments;
    if (args.empty()) return platform::failure("fram needs an action: save FILE, load FILE or mark");
    const FramAction* action = findAction(args[0]);
    if (action == nullptr) {
        return platform::failure("fram " + args[0] + ": unknown action (save FILE, load FILE or mark)");
    }
    const std::size_t expected = action->takesFile ? 2 : 1;
    if (args.size() < expected) return platform::failure("fram " + args[0] + " needs a FILE");
    if (args.size() > expected) {
        return platform::failure("fram " + args[0] + " takes " + (action->takesFile ? "one FILE" : "no arguments") +
                                 " (got '" + args[expected] + "')");
    }
    return {};
}

// The file dialog of save and load gets the FILE of the command line.
int runFram(CommandContext& context) {
    const auto& args = context.commandLine.arguments;
    const FramAction& action = *findAction(args[0]);
    // A save reads the whole FRAM before it writes: a file it could never write is told first.
    if (action.commandId == ids::kCmdFramSave) {
        if (const auto target = platform::writeTargetOf(args[1]); !target) {
            context.console.printError("zolvane-cli: fram save: " + target.error() + "; nothing was read");
            return kExitFailure;
        }
    }
    if (action.commandId == ids::kCmdFramLoad) {
        platform::Profile& profile = platform::WinApp::current()->profile();
        if (context.commandLine.flag("no-backup")) {
            profile.overrideValue(functions::kSafetySection, functions::kBackupBeforeLoadKey, "0");
        }
        if (context.commandLine.flag("no-verify")) {
            profile.overrideValue(functions::kSafetySection, functions::kVerifyAfterLoadKey, "0");
        }
    }
    if (action.takesFile) context.policy.giveFiles({args[1]});
    return FunctionDriver(context).run(action.commandId);
}

}  // namespace

Command framCommand() {
    return {"fram",
            "save FILE | load FILE | mark: the controller's FRAM into FILE, FILE (512 or 2048\n"
            "              bytes) into the FRAM, or the service marker into it (asks: --yes);\n"
            "              a load first keeps the FRAM as a dated backup beside FILE and\n"
            "              afterwards reads it back and compares",
            {{"no-backup", "        fram load: keep no backup of the FRAM first", true},
             {"no-verify", "        fram load: do not read the FRAM back afterwards", true}},
            checkFram,
            runFram};
}

}  // namespace cli
