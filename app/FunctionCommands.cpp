#include "FunctionCommands.h"

#include "CMainFrame.h"
#include "functions/CEventDisplay.h"
#include "resources/ids/ShellIds.h"

namespace app {
namespace {

void openEventDisplay(CMainFrame& frame) {
    CEventDisplay dialog(frame.deviceAddress(), frame.modelFamily());
    dialog.doModal();
}

}  // namespace

// Openers come in two shapes, one per kind of function window:
//   modal:    Dialog dialog(frame.deviceAddress(), frame.modelFamily()); dialog.doModal();
//   modeless: (new Window)->Create(frame.handle(), frame.deviceAddress(), frame.modelFamily());
std::span<const FunctionCommand> functionCommands() {
    static constexpr FunctionCommand kCommands[] = {
        {ids::kCmdFramLoad, nullptr, false},        {ids::kCmdFramSave, nullptr, false},
        {ids::kCmdFramMarker, nullptr, false},      {ids::kCmdReference, nullptr, false},
        {ids::kCmdEvents, openEventDisplay, false}, {ids::kCmdControllerDownload, nullptr, false},
        {ids::kCmdPvDownload, nullptr, false},      {ids::kCmdSelfTest, nullptr, false},
        {ids::kCmdResetPasswords, nullptr, true},   {ids::kCmdNetworkDownload, nullptr, false},
    };
    return kCommands;
}

const FunctionCommand* findFunctionCommand(unsigned id) {
    for (const FunctionCommand& command : functionCommands()) {
        if (command.id == id) return &command;
    }
    return nullptr;
}

}  // namespace app
