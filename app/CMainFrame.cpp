/*
 * Runs the main window. Create builds a fixed-size frame; onCreate then adds the toolbar, status
 * bar and accelerators, seeds the PV profile values once and reads the device settings. onCommand
 * handles the two settings dialogs and the trace command itself. Every other command is looked up
 * in the function command table and opened through a replaced opener or the table's own. The idle
 * flag m_nIdle, which the function windows set through SetIdle, gates the function commands in
 * onUpdateCommand and decides whether closing asks first. Together with m_runningCommand it also
 * drives the status text. The trace window is created on first use and stays registered with the
 * protocol layer until the frame is destroyed.
 */
#include "CMainFrame.h"

#include "CParam.h"
#include "DeviceSettings.h"
#include "DrawingObjects.h"
#include "FunctionCommands.h"
#include "resources/ids/FunctionIds.h"
#include "resources/ids/ShellIds.h"
#include "resources/ids/ProfileIds.h"

#include "platform/Debug.h"
#include "platform/ResourceModule.h"
#include "platform/Shell.h"
#include "platform/TextFormat.h"
#include "platform/WinApp.h"
#include "serial/CKonfigSchnittStelle.h"
#include "protocol/ModelFamily.h"
#include "protocol/OpenControllerLine.h"

namespace {

// Toolbar buttons in order; 0 is the separator.
const std::vector<unsigned> kToolbarButtons = {
    ids::kCmdControllerDownload,
    ids::kCmdPvDownload,
    ids::kCmdNetworkDownload,
    ids::kCmdFramSave,
    ids::kCmdFramLoad,
    ids::kCmdFramMarker,
    ids::kCmdReference,
    ids::kCmdResetPasswords,
    ids::kCmdEvents,
    ids::kCmdSelfTest,
    0,
    ids::kCmdAbout,
};

// Status pane texts. The running text is always followed by the command's short name.
const char* const kIdleText = "Ready";
const char* const kRunningText = "Running: ";

// Precondition: an application object is current whenever the frame calls this, because the
// pointer is dereferenced as it is.
platform::WinApp& theApp() { return *platform::WinApp::current(); }

// Section and value names are the resource module's strings, not literals. `fallback` is passed as
// the default for the lookup.
std::string profileString(unsigned section, unsigned value, const std::string& fallback) {
    return theApp().getProfileString(platform::loadString(section), platform::loadString(value), fallback);
}

}  // namespace

CMainFrame::CMainFrame() = default;

CMainFrame::~CMainFrame() = default;

bool CMainFrame::Create() {
    setResizable(false);
    if (platform::ResourceModule* module = platform::resources()) {
        // The icon is optional: with no resource module, or no such bitmap, it is simply not set.
        if (const ResBitmap* icon = module->bitmap(ids::kIdiApp)) setIcon(platform::ResourceModule::decode(*icon));
    }
    setBackgroundPattern(app::drawingObjects().patternBrush);
    loadMenu(ids::kMainMenu);
    platform::WindowParams params;
    params.text = ids::kAppTitle;
    params.rect = {30, 30, 420, 350};
    params.visible = true;
    // On failure the application gets no main window from here.
    if (!createWindow(params)) return false;
    theApp().setMainWindow(this);
    return true;
}

bool CMainFrame::onCreate() {
    // The base class runs first, so the window exists before the toolbar and status bar attach to
    // it.
    if (!FrameWindow::onCreate()) return false;

    // Any failing toolbar step aborts onCreate.
    if (!m_wndToolBar.create(*this) || !m_wndToolBar.loadBitmap(ids::kIdrToolbar) ||
        !m_wndToolBar.setButtons(kToolbarButtons)) {
        platform::debugTrace("Failed to create toolbar\n");
        return false;
    }
    m_wndToolBar.setShowTips(true);

    if (!m_wndStatusBar.create(*this) || !m_wndStatusBar.setPanes(1)) {
        platform::debugTrace("Failed to create status bar\n");
        return false;
    }
    // The text starts as idle, which matches m_nIdle's initial value of 1.
    m_wndStatusBar.setPaneText(0, kIdleText);

    loadAccelerators(ids::kIdrAccelerators);
    writePvDefaultsOnFirstStart();
    LoadDeviceSettings();
    return true;
}

void CMainFrame::writePvDefaultsOnFirstStart() {
    using platform::loadString;
    const std::string section = loadString(ids::kIdsSectionPv);
    // Only a missing or empty trigger value counts as a first start. Any stored trigger leaves all
    // five values as they are, even if others were deleted from the profile.
    if (!theApp().getProfileString(section, loadString(ids::kIdsValuePvTrigger), "").empty()) return;
    theApp().writeProfileString(section, loadString(ids::kIdsValuePvTrigger), std::string(1, '\x80'));
    theApp().writeProfileString(section, loadString(ids::kIdsValuePvMode), "Mode! ***");
    theApp().writeProfileString(section, loadString(ids::kIdsValuePvPrompt), "PV>");
    theApp().writeProfileString(section, loadString(ids::kIdsValuePvHexAddress), "HEX ADDR=0000");
    theApp().writeProfileString(section, loadString(ids::kIdsValuePvChecksum), "Checksum test PASSED.");
}

void CMainFrame::LoadDeviceSettings() {
    // A missing device text falls back to the default text, which maps to 0xBF.
    m_deviceAddress =
        app::deviceAddressFromText(profileString(ids::kIdsSectionDevice, ids::kIdsValueDeviceText, "Pavona"));
    m_modelFamily = app::modelFamilyFromName(
        profileString(ids::kIdsSectionDevice, ids::kIdsValueModelName, std::string(protocol::kDefaultModelName)));
}

bool CMainFrame::onCommand(unsigned id, std::uint16_t, platform::Handle) {
    switch (id) {
    case ids::kCmdParameters: {
        // The parameter dialog stores the texts; the frame re-reads them whatever its result.
        CParam dialog;
        dialog.doModal();
        LoadDeviceSettings();
        return true;
    }
    case ids::kCmdInterface: {
        serial::CKonfigSchnittStelle dialog;
        dialog.doModal();
        return true;
    }
    case ids::kCmdTraceWindow: showTraceWindow(); return true;
    default: break;
    }
    // Ids outside the function table go back to the caller as unhandled.
    const app::FunctionCommand* command = app::findFunctionCommand(id);
    if (command == nullptr) return false;
    // A modal dialog runs until its opener returns; a modeless window has said by then
    // whether it runs (SetIdle).
    showRunning(id);
    // A replaced opener takes precedence over the table's. An entry with a null opener only shows
    // as running until the idle check below.
    const auto replaced = m_openers.find(id);
    if (replaced != m_openers.end()) {
        replaced->second(*this);
    } else if (command->open != nullptr) {
        command->open(*this);
    }
    // If the frame is idle again (a modal dialog has closed, or a modeless window did not start),
    // the status returns to the idle text. A modeless window that called SetIdle(0) keeps the
    // running text until SetIdle(1).
    if (m_nIdle != 0) showRunning(0);
    return true;
}

void CMainFrame::SetIdle(int flag) {
    // SetIdle(0) leaves the status text alone. Only a nonzero flag resets it.
    m_nIdle = flag;
    if (flag != 0) showRunning(0);
}

std::string CMainFrame::commandName(unsigned commandId) {
    // The command's prompt is "what it does\nits short name".
    const std::string prompt = platform::loadString(commandId);
    // For the prompt "Saves the FRAM to a file\nSave FRAM to file" this returns "Save FRAM to
    // file". A prompt without a newline is returned whole.
    const auto newline = prompt.find('\n');
    return newline == std::string::npos ? prompt : prompt.substr(newline + 1);
}

void CMainFrame::showRunning(unsigned commandId) {
    // The id is recorded even when there is no status bar, so onClose can still name the running
    // command.
    m_runningCommand = commandId;
    // There is no status bar before onCreate made it or after it is gone.
    if (!m_wndStatusBar.exists()) return;
    m_wndStatusBar.setPaneText(0, commandId == 0 ? std::string(kIdleText) : kRunningText + commandName(commandId));
}

void CMainFrame::onClose() {
    // The question is asked only while a function holds the frame busy. An idle frame closes at
    // once.
    if (m_nIdle == 0) {
        // The name is empty when no command was recorded.
        const std::string running = m_runningCommand != 0 ? commandName(m_runningCommand) : std::string();
        const int answer =
            platform::messageBox(platform::formatText(platform::loadString(ids::kIdsConfirmExitWhileRunning), running),
                                 platform::loadString(ids::kIdsConfirmCaption), platform::MessageIcon::Warning,
                                 platform::MessageButtons::YesNo, handle());
        // Any answer other than Yes, including dismissing the box, keeps both the frame and the
        // function running.
        if (answer != platform::IDYES) return;
    }
    FrameWindow::onClose();
}

// Created on the first command, shown again on each later one. While its window exists,
// every line a function window opens feeds it.
void CMainFrame::showTraceWindow() {
    // The existing window is reused, so the rows it holds are kept.
    if (m_wndTrace.exists()) {
        m_wndTrace.show(true);
        return;
    }
    // The trace channel is registered only if creation succeeded. After a failure the next command
    // simply tries again.
    if (m_wndTrace.Create(handle(), app::drawingObjects().patternBrush)) {
        protocol::setTraceWindow(&m_wndTrace.channel());
    }
}

void CMainFrame::onDestroy() {
    // The channel is unregistered before the window goes, so no line keeps writing into a
    // destroyed channel.
    protocol::setTraceWindow(nullptr);
    m_wndTrace.destroyWindow();
    FrameWindow::onDestroy();
}

void CMainFrame::replaceOpener(unsigned id, std::function<void(CMainFrame&)> opener) {
    // A second call for the same id overwrites the first.
    m_openers[id] = std::move(opener);
}

void CMainFrame::onUpdateCommand(platform::CommandState& state) {
    // Interface, trace window, parameters, about and exit are always enabled; a function
    // command while no function window runs; the password reset not for Pellora controllers.
    const app::FunctionCommand* command = app::findFunctionCommand(state.id);
    // Commands not in the function table keep whatever state the caller set.
    if (command == nullptr) return;
    // A busy frame (m_nIdle 0) disables every function command. When idle, only entries flagged
    // needsNumericForm are disabled, and only for model families whose request form is Letter.
    state.enabled = m_nIdle != 0 && !(command->needsNumericForm &&
                                      protocol::requestFormFor(m_modelFamily) == protocol::RequestForm::Letter);
}
