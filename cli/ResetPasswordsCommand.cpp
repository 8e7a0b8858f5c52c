/*
 * Drives the password reset function for the reset-passwords command and, with --json, reports its
 * outcome. The run first checks the model family's request form: letter-form controllers are
 * refused before any request is sent. Otherwise FunctionDriver runs the reset command, and the
 * driver's status is both the exit status and the "reset" field of the JSON record, written
 * together with the profile's reset value.
 */
#include "ResetPasswordsCommand.h"

#include "Console.h"
#include "ExitCodes.h"
#include "FunctionDriver.h"
#include "JsonOutput.h"
#include "functions/PasswordResetValue.h"
#include "app/CMainFrame.h"
#include "protocol/ModelFamily.h"
#include "resources/ids/ShellIds.h"

namespace cli {
namespace {

platform::Result<void> checkResetPasswords(const CommandLine& line) {
    if (!line.arguments.empty()) {
        return platform::failure("reset-passwords takes no arguments (got '" + line.arguments.front() + "')");
    }
    return {};
}

// The outcome as JSON, when asked for.
void printOutcome(CommandContext& context, bool reset) {
    // Without --json nothing extra is printed; the driver and the error text already tell the
    // outcome.
    if (!context.commandLine.flag("json")) return;
    context.console.printLine(
        jsonText({{"resetPasswords", {{"reset", reset}, {"resetValue", functions::passwordResetValue()}}}}));
}

int runResetPasswords(CommandContext& context) {
    // The main frame offers the command for numeric-form controllers only.
    if (protocol::requestFormFor(context.frame.modelFamily()) == protocol::RequestForm::Letter) {
        context.console.printError(
            "zolvane-cli: reset-passwords: Pellora controllers have no operator panel passwords to reset; "
            "nothing was sent");
        printOutcome(context, false);
        return kExitFailure;
    }
    const int status = FunctionDriver(context).run(ids::kCmdResetPasswords);
    // Only kExitOk counts as a reset; any other status, such as a declined confirmation, reports
    // false.
    printOutcome(context, status == kExitOk);
    return status;
}

}  // namespace

Command resetPasswordsCommand() {
    return {"reset-passwords",
            "reset the operator panel's passwords (Tessiva and Varnis models)",
            {{"json", "       print the outcome as JSON", true}},
            checkResetPasswords,
            runResetPasswords,
            Talks::ToDevice,
            "{\"resetPasswords\": {\"reset\": BOOL, \"resetValue\": TEXT}}"};
}

}  // namespace cli
