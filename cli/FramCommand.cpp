/*
 * Defines the fram command. kActions maps each action word to the main frame's command id and
 * records whether it takes a FILE. checkFram rejects bad arguments before anything runs. runFram
 * then checks the save target, applies the load's --no-backup and --no-verify overrides, asks
 * before a load, hands FILE to the box policy for the function's file dialog, and runs the frame
 * command through a FunctionDriver. After a successful save with --json, it prints the file and
 * its size.
 */
#include "FramCommand.h"

#include <filesystem>

#include "BoxPolicy.h"
#include "Console.h"
#include "ExitCodes.h"
#include "FunctionDriver.h"
#include "JsonOutput.h"
#include "platform/Messages.h"
#include "platform/Shell.h"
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

// Looked up by findAction with an exact, case-sensitive match on the action word.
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
    // --json is accepted only with save, since the other actions store nothing to report.
    if (line.flag("json") && action->commandId != ids::kCmdFramSave)
        return platform::failure("fram " + args[0] + ": --json prints what a save stored; " + args[0] +
                                 " has nothing to print");
    // The count includes the action word itself: save and load need two arguments, mark needs one.
    // "fram mark x" fails with "takes no arguments (got 'x')".
    const std::size_t expected = action->takesFile ? 2 : 1;
    if (args.size() < expected) return platform::failure("fram " + args[0] + " needs a FILE");
    if (args.size() > expected) {
        return platform::failure("fram " + args[0] + " takes " + (action->takesFile ? "one FILE" : "no arguments") +
                                 " (got '" + args[expected] + "')");
    }
    return {};
}

// A load overwrites the whole FRAM: asked as the marker is, before the port is opened.
bool loadConfirmed(CommandContext& context, const std::string& file) {
    platform::MessageBoxRequest question;
    question.caption = "zolvane-cli";
    question.text = "fram load " + file + " overwrites the whole FRAM of the controller with this file. Load it?";
    question.icon = platform::MessageIcon::Warning;
    question.buttons = platform::MessageButtons::YesNo;
    return context.policy.answer(question) == platform::IDYES;
}

// The file dialog of save and load gets the FILE of the command line.
int runFram(CommandContext& context) {
    const auto& args = context.commandLine.arguments;
    // args[0] has already passed checkFram, so findAction finds it and the dereference has a
    // target.
    const FramAction& action = *findAction(args[0]);
    // A save reads the whole FRAM before it writes: a file it could never write is told first.
    if (action.commandId == ids::kCmdFramSave) {
        // The target is checked before the driver runs, so a save that cannot write never reads
        // the FRAM.
        if (const auto target = platform::writeTargetOf(args[1]); !target) {
            context.console.printError("zolvane-cli: fram save: " + target.error() + "; nothing was read");
            return kExitFailure;
        }
    }
    if (action.commandId == ids::kCmdFramLoad) {
        // The safety keys are set to "0" in the profile before the driver runs, so the load
        // function reads them while it runs.
        platform::Profile& profile = platform::WinApp::current()->profile();
        if (context.commandLine.flag("no-backup")) {
            profile.overrideValue(functions::kSafetySection, functions::kBackupBeforeLoadKey, "0");
        }
        if (context.commandLine.flag("no-verify")) {
            profile.overrideValue(functions::kSafetySection, functions::kVerifyAfterLoadKey, "0");
        }
    }
    // A No returns kExitDeclined before giveFiles and before the driver runs, so the function is
    // never started.
    if (action.commandId == ids::kCmdFramLoad && !loadConfirmed(context, args[1])) return kExitDeclined;
    // The policy gives FILE to the function's file dialog, so no one has to pick the file.
    if (action.takesFile) context.policy.giveFiles({args[1]});
    const int status = FunctionDriver(context).run(action.commandId);
    // The window's box says where the image went; --json says it as a record.
    if (status == kExitOk && !context.policy.failed() && action.commandId == ids::kCmdFramSave &&
        context.commandLine.flag("json")) {
        std::error_code error;
        const auto size = std::filesystem::file_size(args[1], error);
        if (error) return status;
        context.console.printLine(jsonText({{"file", args[1]}, {"bytes", size}}));
    }
    return status;
}

}  // namespace

// The command entry holds the name, help text, the three flags, checkFram and runFram,
// Talks::ToDevice (so the target is noted and a missing answer gets a hint), and the shape of the
// --json output.
Command framCommand() {
    return {"fram",
            "save FILE | load FILE | mark: the controller's FRAM into FILE, FILE (512 or 2048\n"
            "              bytes) into the FRAM, or the service marker into it; load and mark\n"
            "              ask first (--yes); a load first keeps the FRAM as a dated backup\n"
            "              beside FILE and afterwards reads it back and compares",
            {{"json", "       (save) print the file and its size in bytes as one JSON object", true},
             {"no-backup", "        fram load: keep no backup of the FRAM first", true},
             {"no-verify", "        fram load: do not read the FRAM back afterwards", true}},
            checkFram,
            runFram,
            Talks::ToDevice,
            "(save) {\"file\": PATH, \"bytes\": N}"};
}

}  // namespace cli
