#include "SelftestCommand.h"

#include "Console.h"
#include "DialogLabels.h"
#include "ExitCodes.h"
#include "FunctionDriver.h"
#include "functions/CSelftestDisplay.h"
#include "resources/ids/ShellIds.h"

namespace cli {
namespace {

platform::Result<void> checkSelftest(const CommandLine& line) {
    if (!line.arguments.empty())
        return platform::failure("selftest takes no arguments (got '" + line.arguments.front() + "')");
    return {};
}

int runSelftest(CommandContext& context) {
    FunctionDriver driver(context);
    bool shown = false;
    driver.whenSettled([&](platform::Window& window) {
        auto* display = dynamic_cast<CSelftestDisplay*>(&window);
        if (display == nullptr) return;
        for (unsigned id : CSelftestDisplay::fieldControls())
            context.console.printLine(labelOf(*display, id) + ": " + display->itemText(id));
        shown = true;
        display->userPressEscape();
    });
    const int status = driver.run(ids::kCmdSelfTest);
    if (status != kExitOk) return status;
    return shown ? kExitOk : kExitFailure;
}

}  // namespace

Command selftestCommand() {
    return {"selftest", "read the controller's self-test result and print its fields", {}, checkSelftest, runSelftest};
}

}  // namespace cli
