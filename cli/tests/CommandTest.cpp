/*
 * Runs a command line as main() does after start-up, but with the fixture's frame, backend and
 * string streams, and with the simulated devices running only for the length of the command.
 * Afterwards the port note that leads this run's standard error is moved from err into targets.
 */
#include "CommandTest.h"

#include <gtest/gtest.h>

#include "cli/BoxPolicy.h"
#include "cli/Console.h"
#include "cli/ExitCodes.h"
#include "cli/Invocation.h"
#include "sim/ControllerDescription.h"

namespace cli::testing {

sim::ControllerDevice& CommandTest::addDevice(const std::string& description) {
    auto parsed = sim::parseControllerDescription(description);
    EXPECT_TRUE(parsed) << parsed.error();
    // A description that fails to parse fails the test, yet a device with a default
    // ControllerConfig is still added, so the test goes on.
    return line.add(std::make_unique<sim::ControllerDevice>(parsed ? *parsed : sim::ControllerConfig{}));
}

int CommandTest::runCommand(const std::vector<std::string>& args) {
    const std::vector<std::string_view> views(args.begin(), args.end());
    const auto read = readInvocation(views);
    if (!read) {
        // As the program does: the reason on standard error, nothing started.
        err << read.error();
        return kExitUsage;
    }
    const Invocation& invocation = *read;
    // A second command of the same test runs in the program already started.
    if (!frame.exists()) {
        EXPECT_TRUE(frame.Create());
    }
    Console console(out, err, false);
    BoxPolicy policy(console, invocation.line.yes);
    policy.install(shell);
    CommandContext context{invocation.line, frame, backend, console, policy, systemRoots};
    // Recording err's size before the run lets takeTargetNote look only at this run's output,
    // after whatever earlier commands of the test printed.
    const std::size_t before = err.str().size();
    runDevices();
    const int status = runInvocation(invocation, winApp(), context);
    stopDevices();
    takeTargetNote(before);
    return status;
}

void CommandTest::takeTargetNote(std::size_t from) {
    std::string text = err.str();
    const std::string start = "zolvane-cli: port ";
    // Only a note at the very start of this run's output is taken; anything else is left in err.
    if (text.compare(from, start.size(), start) != 0) return;
    const std::size_t end = text.find('\n', from);
    targets.push_back(text.substr(from, end - from));
    text.erase(from, end == std::string::npos ? std::string::npos : end + 1 - from);
    // err is rebuilt without the note, and its write position is moved to the end so that later
    // output is appended instead of overwriting.
    err.str(text);
    err.seekp(0, std::ios::end);
}

std::vector<std::string> CommandTest::printedLines() const {
    std::vector<std::string> lines;
    std::istringstream in(out.str());
    for (std::string text; std::getline(in, text);) lines.push_back(text);
    return lines;
}

}  // namespace cli::testing
