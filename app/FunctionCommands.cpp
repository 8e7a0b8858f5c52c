/*
 * Maps each function command id to a routine that opens its window with the frame's current device
 * address and model family. findFunctionCommand searches the static table in order.
 * CMainFrame::onCommand calls the opener it finds, and onUpdateCommand reads the entry's
 * needsNumericForm flag. Modal openers block until their dialog closes; modeless ones return as
 * soon as the window is created.
 */
#include "FunctionCommands.h"

#include "CMainFrame.h"
#include "functions/CReference.h"
#include "functions/CSelftestDisplay.h"
#include "download/CCorvaneDownload.h"
#include "download/CDownload.h"
#include "download/CPVDownload.h"
#include "functions/CFRAMAccess.h"
#include "functions/CResetUIPasswords.h"
#include "functions/CEventDisplay.h"
#include "resources/ids/ShellIds.h"

namespace app {
namespace {

void openReference(CMainFrame& frame) {
    functions::makeReferenceDialog(frame.deviceAddress(), frame.modelFamily())->doModal();
}

void openSelfTest(CMainFrame& frame) {
    CSelftestDisplay dialog(frame.deviceAddress(), frame.modelFamily());
    dialog.doModal();
}

// One instantiation exists per download window type, each usable as a plain FunctionOpener.
template <class Download>
void openDownload(CMainFrame& frame) {
    (new Download)->Create(frame.handle(), frame.deviceAddress(), frame.modelFamily());
}

// The mode is a template argument because FunctionOpener is a plain function pointer and cannot
// capture it.
template <CFRAMAccess::Mode mode>
void openFramAccess(CMainFrame& frame) {
    (new CFRAMAccess(mode))->Create(frame.handle(), frame.deviceAddress(), frame.modelFamily());
}

void openResetPasswords(CMainFrame& frame) {
    (new CResetUIPasswords)->Create(frame.handle(), frame.deviceAddress(), frame.modelFamily());
}

void openEventDisplay(CMainFrame& frame) {
    CEventDisplay dialog(frame.deviceAddress(), frame.modelFamily());
    dialog.doModal();
}

}  // namespace

// Openers come in two shapes, one per kind of function window:
//   modal:    Dialog dialog(frame.deviceAddress(), frame.modelFamily()); dialog.doModal();
//   modeless: (new Window)->Create(frame.handle(), frame.deviceAddress(), frame.modelFamily());
std::span<const FunctionCommand> functionCommands() {
    // As a static array the table lives for the whole program, so the returned span never dangles.
    static constexpr FunctionCommand kCommands[] = {
        {ids::kCmdFramLoad, openFramAccess<CFRAMAccess::Mode::Load>, false},
        {ids::kCmdFramSave, openFramAccess<CFRAMAccess::Mode::Save>, false},
        {ids::kCmdFramMarker, openFramAccess<CFRAMAccess::Mode::Marker>, false},
        {ids::kCmdReference, openReference, false},
        {ids::kCmdEvents, openEventDisplay, false},
        {ids::kCmdControllerDownload, openDownload<CDownload>, false},
        {ids::kCmdPvDownload, openDownload<CPVDownload>, false},
        {ids::kCmdSelfTest, openSelfTest, false},
        {ids::kCmdResetPasswords, openResetPasswords, true},
        {ids::kCmdNetworkDownload, openDownload<CCorvaneDownload>, false},
    };
    return kCommands;
}

const FunctionCommand* findFunctionCommand(unsigned id) {
    for (const FunctionCommand& command : functionCommands()) {
        // The first match is returned; no id appears twice in the table.
        if (command.id == id) return &command;
    }
    return nullptr;
}

}  // namespace app
