#pragma once
// A frame as the program builds its main frame: menu, accelerators, toolbar with tips,
// one-pane status bar, icon 149 and the background pattern, from the resource module.
// Its update handler enables the function commands while `idle` is true.

#include <string>
#include <vector>

#include "platform/FrameWindow.h"
#include "platform/ResourceModule.h"
#include "platform/StatusBar.h"
#include "platform/ToolBar.h"

namespace platform::qt::testing {

class TestFrame : public FrameWindow {
public:
    std::vector<unsigned> commands;
    bool idle = true;

    bool create(std::string menuName, std::vector<unsigned> buttons, unsigned bitmapId = 113) {
        menuName_ = std::move(menuName);
        buttons_ = std::move(buttons);
        bitmapId_ = bitmapId;
        setResizable(false);
        WindowParams params;
        params.text = "Tarquil Jukebox Service Application";
        params.rect = {30, 30, 420, 350};
        params.visible = true;
        return createWindow(params);
    }

    ToolBar toolBar;
    StatusBar statusBar;

protected:
    bool onCreate() override {
        if (!FrameWindow::onCreate()) return false;
        loadMenu(menuName_);
        if (!toolBar.create(*this) || !toolBar.loadBitmap(bitmapId_) || !toolBar.setButtons(buttons_)) return false;
        toolBar.setShowTips(true);
        if (!statusBar.create(*this) || !statusBar.setPanes(1)) return false;
        loadAccelerators(144);
        if (const ResBitmap* icon = resources()->bitmap(149)) setIcon(ResourceModule::decode(*icon));
        if (const ResBitmap* pattern = resources()->bitmap("PATTERN")) {
            setBackgroundPattern(ResourceModule::decode(*pattern));
        }
        return true;
    }
    void onUpdateCommand(CommandState& state) override {
        constexpr unsigned kAlways[] = {32202, 32212, 32792, 57664, 57665};
        for (unsigned id : kAlways) {
            if (state.id == id) return;
        }
        state.enabled = idle;
    }
    bool onCommand(unsigned id, std::uint16_t, Handle) override {
        commands.push_back(id);
        return true;
    }

private:
    std::string menuName_;
    std::vector<unsigned> buttons_;
    unsigned bitmapId_ = 113;
};

// The main frame's toolbar: function commands, a separator, the about box.
inline const std::vector<unsigned> kMainToolBar = {32795, 32798, 32802, 32789, 32788, 32796,
                                                   32790, 32801, 32791, 32800, 0,     57664};

}  // namespace platform::qt::testing
