// zolvane-cli: the service tool's function windows run headless from a terminal. The same
// application object, main frame and dialogs as the desktop program run on the headless
// backend; boxes and file dialogs are answered by policy, progress bars are drawn on the
// terminal.
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <iostream>
#include <optional>
#include <string_view>
#include <vector>

#include "BoxPolicy.h"
#include "Console.h"
#include "ExitCodes.h"
#include "Interrupt.h"
#include "Invocation.h"
#include "ProgressPrinter.h"
#include "CommandTable.h"
#include "TraceFile.h"
#include "TraceLog.h"
#include "app/CServiceApp.h"
#include "platform/Application.h"
#include "platform/Clock.h"
#include "platform/HeadlessBackend.h"
#include "platform/ScriptedShell.h"
#include "protocol/OpenControllerLine.h"
#include "sim/SimulatedPort.h"

// The program's one application object, created statically.
CServiceApp theApp;

int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    const auto read = cli::readInvocation(args);
    if (!read) {
        std::cerr << "zolvane-cli: " << read.error() << "\nTry 'zolvane-cli --help'.\n";
        return cli::kExitUsage;
    }
    const cli::Invocation& invocation = *read;
    if (invocation.line.help) {
        std::cout << cli::usageText();
        return cli::kExitOk;
    }
    if (invocation.line.version) {
        std::cout << "zolvane-cli " ZOLVANE_VERSION "\n";
        return cli::kExitOk;
    }
    // The profile layer looks for its file here first.
    if (const auto profile = invocation.line.value("profile")) setenv("ZOLVANE_PROFILE", profile->c_str(), 1);
    sim::registerSimScheme();

    cli::Console console(std::cout, std::cerr, isatty(STDERR_FILENO) == 1, cli::terminalColumns);
    console.setQuiet(invocation.line.quiet);
    // --trace: the lines' received bytes as the trace window's rows, to a file or stderr.
    std::unique_ptr<cli::TraceFile> traceFile;
    std::optional<cli::TraceLog> traceLog;
    if (const auto trace = invocation.line.value("trace")) {
        if (*trace == "-") {
            traceLog.emplace([&console](const std::string& line) { console.printError(line); });
        } else {
            auto opened = cli::TraceFile::open(*trace);
            if (!opened) {
                std::cerr << "zolvane-cli: --trace: " << opened.error() << "\n";
                return cli::kExitUsage;
            }
            traceFile = std::move(*opened);
            traceLog.emplace([file = traceFile.get()](const std::string& line) { file->write(line); });
        }
    }
    // The profile is written only where a command stores on purpose (detect --save); what
    // the technician must know about its file is said once on standard error.
    theApp.setProfileOptions(
        {.createsFolder = false, .holdsWrites = true, .notice = [&console](const std::string& text) {
             console.printNote("zolvane-cli: " + text);
         }});
    cli::catchInterrupt();
    cli::BoxPolicy policy(console, invocation.line.yes);
    platform::ScriptedShell shell;
    policy.install(shell);
    platform::SteadyClock clock;
    platform::HeadlessBackend backend;
    backend.setStallLimit(std::chrono::milliseconds(0));  // waits for real replies and time-outs
    cli::ProgressPrinter printer(backend, console);
    platform::Application app(clock, printer, shell);
    cli::InterruptWake interruptWake(app);

    if (!theApp.initInstance()) {
        theApp.exitInstance();
        return cli::kExitFailure;
    }
    cli::CommandContext context{invocation.line, *theApp.mainFrame(), backend, console, policy};
    if (traceLog) protocol::setTraceWindow(&*traceLog);
    int status = cli::runInvocation(invocation, theApp, context);
    theApp.exitInstance();
    protocol::setTraceWindow(nullptr);
    if (traceFile) {
        if (const auto kept = traceFile->finish(); !kept) {
            console.printError("zolvane-cli: --trace: " + kept.error() + "; the trace is not saved");
            if (status == cli::kExitOk) status = cli::kExitFailure;
        }
    }
    return status;
}
