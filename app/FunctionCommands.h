#pragma once
// The main frame's function commands: each opens one function window with the values the
// frame holds at that moment. Modal dialogs run on the stack and are gone when their
// command returns; modeless windows are created on the heap as hidden children of the
// frame and delete themselves when they end. A command whose window is not part of the
// program opens nothing.

#include <span>

class CMainFrame;

namespace app {

using FunctionOpener = void (*)(CMainFrame& frame);

struct FunctionCommand {
    unsigned id;
    FunctionOpener open;    // null: opens nothing
    bool needsNumericForm;  // disabled for Pellora controllers, which lack the function
};

std::span<const FunctionCommand> functionCommands();
const FunctionCommand* findFunctionCommand(unsigned id);

}  // namespace app
