#pragma once
// Drives the function windows of the started program as a technician at the screen
// would, with nobody there: gives the main frame's command, acts in the dialogs as they
// open and whenever a function's dialogue comes to rest (reads what it shows, chooses,
// confirms or closes), and runs the loops until the function has ended. Every command of
// zolvane-cli runs its function through one of these.
//
// Boxes are answered by the box policy. After an error box, and after Ctrl+C, the driver
// ends a modeless function still running as its own close does (WM_CLOSE_FUNCTION), else
// closes the dialogs still open, innermost first, so the function ends as after Cancel;
// the run fails (or reports the interrupt).

#include <functional>
#include <utility>
#include <vector>

#include "Command.h"
#include "platform/Types.h"

namespace platform {
class Dialog;
class Window;
}  // namespace platform

namespace cli {

class FunctionDriver {
public:
    explicit FunctionDriver(CommandContext& context);
    ~FunctionDriver();
    FunctionDriver(const FunctionDriver&) = delete;
    FunctionDriver& operator=(const FunctionDriver&) = delete;

    // What the user does once, when a dialog of `templateId` is open.
    void whenOpen(unsigned templateId, std::function<void(platform::Dialog&)> act);
    // What the user does each time a function window's dialogue has come to rest.
    void whenSettled(std::function<void(platform::Window&)> act);
    // What the user reads, whenever the loop is idle, in a dialog of `templateId` while it
    // is open (results that grow as the function runs, printed as they come).
    void whileOpen(unsigned templateId, std::function<void(platform::Dialog&)> look);

    // Gives the frame's command and runs until the function it opened has ended (a modal
    // one has when the command returns; a modeless one when its window is gone). The exit
    // status: ok, or failure when the command could not be given or an error box was shown.
    int run(unsigned commandId);

private:
    struct OpenAction {
        unsigned templateId;
        std::function<void(platform::Dialog&)> act;
        bool done = false;
    };

    void watch();
    void closeInnermostDialog();

    CommandContext& context_;
    std::vector<OpenAction> openActions_;
    std::vector<std::pair<unsigned, std::function<void(platform::Dialog&)>>> looks_;
    std::function<void(platform::Window&)> settledAction_;
    bool closing_ = false;
    platform::Handle closedFunction_ = 0;  // the modeless function told to close
};

}  // namespace cli
