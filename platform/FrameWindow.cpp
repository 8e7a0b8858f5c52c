/*
 * Runs a frame window's command plumbing. On creation it registers an idle handler that asks
 * onUpdateCommand() about each command of the menu and of every toolbar child, and the handler is
 * removed again on destroy or destruction. Menus and accelerator tables are copied out of the
 * resource module into members, so enable flags stay local to the frame. User commands and
 * accelerator keys go through userCommand(), which refuses disabled commands and sends
 * msg::Command to the frame. Commands the frame leaves unhandled fall through to the application
 * object.
 */
#include "FrameWindow.h"

#include "Application.h"
#include "Messages.h"
#include "ResourceModule.h"
#include "ToolBar.h"
#include "WinApp.h"

namespace platform {

FrameWindow::FrameWindow() = default;

FrameWindow::~FrameWindow() {
    // onDestroy() zeroes the handler and the application may be gone before the frame, so both
    // checks are needed before reaching the application.
    if (idleHandler_ != 0 && Application::exists()) Application::current().removeIdleHandler(idleHandler_);
}

bool FrameWindow::onCreate() {
    idleHandler_ = Application::current().addIdleHandler([this] { updateCommandStates(); });
    return true;
}

void FrameWindow::onDestroy() {
    Application::current().removeIdleHandler(idleHandler_);
    idleHandler_ = 0;
    // The main window's end is the program's end.
    WinApp* app = WinApp::current();
    // Only the main window quits the loop, so other frames can close without ending the program;
    // the quit code is 0.
    if (app != nullptr && app->mainWindow() == this) Application::current().quit(0);
}

LResult FrameWindow::windowProc(std::uint32_t message, WParam wParam, LParam lParam) {
    if (message != msg::Command) return Window::windowProc(message, wParam, lParam);
    // Commands the frame does not handle go to the application object.
    if (Window::windowProc(message, wParam, lParam) != 0) return 1;
    WinApp* app = WinApp::current();
    return app != nullptr && app->onAppCommand(commandId(wParam)) ? 1 : 0;
}

bool FrameWindow::loadMenu(const std::string& name) {
    ResourceModule* module = resources();
    const ResMenu* resMenu = module != nullptr ? module->menu(name) : nullptr;
    if (resMenu == nullptr) return false;
    // Loading replaces the whole menu, and every entry starts enabled until the next idle pass
    // asks onUpdateCommand().
    menu_.clear();
    for (std::uint32_t i = 0; i < resMenu->itemCount; ++i) {
        const ResMenuItem& item = resMenu->items[i];
        // A null item text is stored as an empty string.
        menu_.push_back({item.depth, (item.flags & kResMenuPopup) != 0, (item.flags & kResMenuSeparator) != 0,
                         item.command, item.text != nullptr ? item.text : "", true});
    }
    notifyChanged();
    return true;
}

bool FrameWindow::loadAccelerators(unsigned id) {
    ResourceModule* module = resources();
    const ResAccelTable* table = module != nullptr ? module->accelerators(id) : nullptr;
    if (table == nullptr) return false;
    accelerators_.assign(table->entries, table->entries + table->count);
    return true;
}

std::vector<ToolBar*> FrameWindow::toolBars() const {
    std::vector<ToolBar*> result;
    for (Handle child : children()) {
        if (auto* bar = dynamic_cast<ToolBar*>(Application::current().find(child))) result.push_back(bar);
    }
    return result;
}

void FrameWindow::updateCommandStates() {
    if (!exists()) return;
    bool changed = false;
    for (auto& entry : menu_) {
        // Entries whose command is 0 are never asked about and keep their flag.
        if (entry.command == 0) continue;
        CommandState state{entry.command, true};
        onUpdateCommand(state);
        // Only a real change in a menu entry leads to notifyChanged(), so an idle pass that
        // changes nothing signals nothing; toolbar buttons are set on every pass.
        changed |= entry.enabled != state.enabled;
        entry.enabled = state.enabled;
    }
    for (ToolBar* bar : toolBars()) {
        for (std::size_t i = 0; i < bar->buttons().size(); ++i) {
            const unsigned command = bar->buttons()[i].command;
            if (command == 0) continue;
            CommandState state{command, true};
            onUpdateCommand(state);
            bar->setButtonEnabled(i, state.enabled);
        }
    }
    if (changed) notifyChanged();
}

bool FrameWindow::isCommandEnabled(unsigned command) {
    CommandState state{command, true};
    onUpdateCommand(state);
    return state.enabled;
}

bool FrameWindow::userCommand(unsigned command) {
    // A command runs only while the frame exists, is enabled, and its update handler allows it;
    // otherwise nothing is sent and false is returned.
    if (!exists() || !isEnabled() || !isCommandEnabled(command)) return false;
    sendMessage(handle(), msg::Command, makeCommandParam(command, 0), 0);
    return true;
}

bool FrameWindow::userKey(unsigned key, unsigned modifiers) {
    for (const ResAccel& accel : accelerators_) {
        // The first accelerator whose key and modifiers both match exactly decides; a disabled
        // command returns false and no later entry is tried.
        if (accel.key == key && accel.modifiers == modifiers) return userCommand(accel.command);
    }
    return false;
}

}  // namespace platform
