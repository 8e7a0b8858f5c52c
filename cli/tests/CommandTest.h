#pragma once
// The fixture of the command tests: a command line run in the started program, as
// zolvane-cli runs it after start-up, against simulated controllers on the manual clock.

#include <sstream>
#include <string>
#include <vector>

#include "app/CMainFrame.h"
#include "functions/testing/FunctionWindowTest.h"
#include "platform/comm/SerialPortScan.h"
#include "sim/ControllerDevice.h"

namespace cli::testing {

class CommandTest : public functions::testing::FunctionWindowTest {
protected:
    // Puts the controller of `description` on the line and returns it.
    sim::ControllerDevice& addDevice(const std::string& description);

    // Runs the command line `args` (the command and its options, without the program
    // name); the exit status. A line the program refuses gives its reason on `err`. The
    // note that names the port, device and model comes first on standard error in every
    // run; it is taken out of `err` into `targets`, so `err` holds what the run reported.
    int runCommand(const std::vector<std::string>& args);

    std::vector<std::string> printedLines() const;

private:
    void takeTargetNote(std::size_t from);

protected:
    CMainFrame frame;
    std::ostringstream out;
    std::ostringstream err;
    std::vector<std::string> targets;         // the notes "zolvane-cli: port ...", one per run
    platform::comm::SystemRoots systemRoots;  // where `ports` looks
};

}  // namespace cli::testing
