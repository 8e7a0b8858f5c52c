#pragma once
// The main frame: a small fixed window with menu, toolbar and status bar. It holds what
// every function window needs (device address byte, model family, idle flag) and turns
// each command into one function window.

#include <cstdint>
#include <functional>
#include <map>

#include "functions/FunctionHost.h"
#include "platform/FrameWindow.h"
#include "platform/StatusBar.h"
#include "platform/ToolBar.h"
#include "serial/CTraceWnd.h"

class CMainFrame : public platform::FrameWindow, public functions::FunctionHost {
public:
    CMainFrame();
    ~CMainFrame() override;

    // Creates the window: title, fixed 390 × 320 at (30, 30), menu "MainMenu", icon 149,
    // the pattern background. False when the toolbar or status bar cannot be created.
    bool Create();

    // Also names the running function in the status bar, or says "Ready" again.
    void SetIdle(int flag) override;
    int idle() const { return m_nIdle; }
    std::uint8_t deviceAddress() const { return m_deviceAddress; }
    int modelFamily() const { return m_modelFamily; }
    // Re-reads the device address byte and the model family from the profile.
    void LoadDeviceSettings();

    // Replaces how a function command opens its window, for a front end or a test that
    // runs a stand-in in its place.
    void replaceOpener(unsigned id, std::function<void(CMainFrame&)> opener);

    platform::ToolBar& toolBar() { return m_wndToolBar; }
    platform::StatusBar& statusBar() { return m_wndStatusBar; }
    // The trace window: its window exists from the first trace command on.
    serial::CTraceWnd& traceWindow() { return m_wndTrace; }

protected:
    bool onCreate() override;
    void onDestroy() override;
    // File > Exit and the close box: while a modeless function runs, asks first (No is
    // the default); on Yes the function window goes with the frame and closes its line.
    void onClose() override;
    bool onCommand(unsigned id, std::uint16_t code, platform::Handle control) override;
    void onUpdateCommand(platform::CommandState& state) override;

private:
    void writePvDefaultsOnFirstStart();
    void showTraceWindow();
    // The status bar: the function of `commandId` runs, or (0) none does.
    void showRunning(unsigned commandId);
    // "Save FRAM to file": the short name in the command's prompt.
    static std::string commandName(unsigned commandId);

    platform::ToolBar m_wndToolBar;
    platform::StatusBar m_wndStatusBar;
    serial::CTraceWnd m_wndTrace;
    std::uint8_t m_deviceAddress = 0xBF;
    int m_nIdle = 1;
    int m_modelFamily = 0;
    unsigned m_runningCommand = 0;
    std::map<unsigned, std::function<void(CMainFrame&)>> m_openers;
};
