#include "CMainFrame.h"

#include "CParam.h"
#include "DeviceSettings.h"
#include "DrawingObjects.h"
#include "ResourceIds.h"
#include "platform/Debug.h"
#include "platform/ResourceModule.h"
#include "platform/WinApp.h"
#include "serial/CKonfigSchnittStelle.h"
#include "protocol/ModelFamily.h"

namespace {

// Toolbar buttons in order; 0 is the separator.
const std::vector<unsigned> kToolbarButtons = {
    app::kCmdControllerDownload,
    app::kCmdPvDownload,
    app::kCmdNetworkDownload,
    app::kCmdFramSave,
    app::kCmdFramLoad,
    app::kCmdFramMarker,
    app::kCmdReference,
    app::kCmdResetPasswords,
    app::kCmdEvents,
    app::kCmdSelfTest,
    0,
    app::kCmdAbout,
};

const char* const kIdleText = "Ready";

// The commands that open a function window: they talk to the device, one at a time.
bool isFunctionCommand(unsigned id) {
    switch (id) {
    case app::kCmdFramLoad:
    case app::kCmdFramSave:
    case app::kCmdFramMarker:
    case app::kCmdReference:
    case app::kCmdEvents:
    case app::kCmdControllerDownload:
    case app::kCmdPvDownload:
    case app::kCmdSelfTest:
    case app::kCmdResetPasswords:
    case app::kCmdNetworkDownload: return true;
    default: return false;
    }
}

platform::WinApp& theApp() { return *platform::WinApp::current(); }

std::string profileString(unsigned section, unsigned value, const std::string& fallback) {
    return theApp().getProfileString(platform::loadString(section), platform::loadString(value), fallback);
}

}  // namespace

CMainFrame::CMainFrame() = default;

CMainFrame::~CMainFrame() = default;

bool CMainFrame::Create() {
    setResizable(false);
    if (platform::ResourceModule* module = platform::resources()) {
        if (const ResBitmap* icon = module->bitmap(app::kIdiApp)) setIcon(platform::ResourceModule::decode(*icon));
    }
    setBackgroundPattern(app::drawingObjects().patternBrush);
    loadMenu(app::kMainMenu);
    platform::WindowParams params;
    params.text = app::kAppTitle;
    params.rect = {30, 30, 420, 350};
    params.visible = true;
    if (!createWindow(params)) return false;
    theApp().setMainWindow(this);
    return true;
}

bool CMainFrame::onCreate() {
    if (!FrameWindow::onCreate()) return false;

    if (!m_wndToolBar.create(*this) || !m_wndToolBar.loadBitmap(app::kIdrToolbar) ||
        !m_wndToolBar.setButtons(kToolbarButtons)) {
        platform::debugTrace("Failed to create toolbar\n");
        return false;
    }
    m_wndToolBar.setShowTips(true);

    if (!m_wndStatusBar.create(*this) || !m_wndStatusBar.setPanes(1)) {
        platform::debugTrace("Failed to create status bar\n");
        return false;
    }
    m_wndStatusBar.setPaneText(0, kIdleText);

    loadAccelerators(app::kIdrAccelerators);
    writePvDefaultsOnFirstStart();
    LoadDeviceSettings();
    return true;
}

void CMainFrame::writePvDefaultsOnFirstStart() {
    using platform::loadString;
    const std::string section = loadString(app::kIdsSectionPv);
    if (!theApp().getProfileString(section, loadString(app::kIdsValuePvTrigger), "").empty()) return;
    theApp().writeProfileString(section, loadString(app::kIdsValuePvTrigger), std::string(1, '\x80'));
    theApp().writeProfileString(section, loadString(app::kIdsValuePvMode), "Mode! ***");
    theApp().writeProfileString(section, loadString(app::kIdsValuePvPrompt), "PV>");
    theApp().writeProfileString(section, loadString(app::kIdsValuePvHexAddress), "HEX ADDR=0000");
    theApp().writeProfileString(section, loadString(app::kIdsValuePvChecksum), "Checksum test PASSED.");
}

void CMainFrame::LoadDeviceSettings() {
    m_byDeviceAddress =
        app::deviceAddressFromText(profileString(app::kIdsSectionDevice, app::kIdsValueDeviceText, "Pavona"));
    m_nModelFamily =
        app::modelFamilyFromName(profileString(app::kIdsSectionDevice, app::kIdsValueModelName, "Tessiva"));
}

bool CMainFrame::onCommand(unsigned id, std::uint16_t, platform::Handle) {
    switch (id) {
    case app::kCmdParameters: {
        // The parameter dialog stores the texts; the frame re-reads them whatever its result.
        CParam dialog;
        dialog.doModal();
        LoadDeviceSettings();
        return true;
    }
    case app::kCmdInterface: {
        serial::CKonfigSchnittStelle dialog;
        dialog.doModal();
        return true;
    }
    default:
        // The trace window and the function windows are not part of the program yet: their
        // commands open nothing.
        return id == app::kCmdTraceWindow || isFunctionCommand(id);
    }
}

void CMainFrame::onUpdateCommand(platform::CommandState& state) {
    // Interface, trace window, parameters, about and exit are always enabled; a function
    // command while no function window runs; the password reset not for Pellora controllers.
    if (!isFunctionCommand(state.id)) return;
    state.enabled = m_nIdle != 0 && !(state.id == app::kCmdResetPasswords && m_nModelFamily == protocol::kModelPellora);
}
