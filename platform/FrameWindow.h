#pragma once
// A frame window: a top-level window with a menu from the resource module, an
// accelerator table, and control bars (toolbar, status bar) as children. When the loop
// goes idle the frame asks its update handler about every command of the menu and the
// toolbar and enables them accordingly; user commands run only when enabled.

#include <string>
#include <vector>

#include "CommandState.h"
#include "Image.h"
#include "ResourceFormat.h"
#include "Window.h"

namespace platform {

class ToolBar;

class FrameWindow : public Window {
public:
    struct MenuEntry {
        unsigned depth = 0;
        bool popup = false;
        bool separator = false;
        unsigned command = 0;
        std::string text;
        bool enabled = true;
    };

    FrameWindow();
    ~FrameWindow() override;
    const char* kind() const override { return "frame"; }

    LResult windowProc(std::uint32_t message, WParam wParam, LParam lParam) override;

    bool loadMenu(const std::string& name);
    bool loadAccelerators(unsigned id);
    const std::vector<MenuEntry>& menu() const { return menu_; }
    const std::vector<ResAccel>& accelerators() const { return accelerators_; }

    // Whether the user may resize the frame (its icon and background pattern are the
    // window's, see Window::setIcon and Window::setBackgroundPattern).
    void setResizable(bool resizable) { resizable_ = resizable; }
    bool isResizable() const { return resizable_; }

    // Asks onUpdateCommand() about every command of the menu and the toolbars.
    void updateCommandStates();
    bool isCommandEnabled(unsigned command);

    // The user chose a menu command (or a toolbar button): it runs when enabled.
    bool userCommand(unsigned command);
    // A key with modifiers (ResAccelModifiers): runs the accelerator's command, if any.
    bool userKey(unsigned key, unsigned modifiers);

protected:
    bool onCreate() override;
    void onDestroy() override;
    virtual void onUpdateCommand(CommandState&) {}

private:
    std::vector<ToolBar*> toolBars() const;

    std::vector<MenuEntry> menu_;
    std::vector<ResAccel> accelerators_;
    bool resizable_ = true;
    int idleHandler_ = 0;
};

}  // namespace platform
