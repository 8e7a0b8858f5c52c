#pragma once
// A status bar with panes; the first pane is the message pane (fly-by texts, "Ready").

#include <string>
#include <vector>

#include "Window.h"

namespace platform {

class StatusBar final : public Window {
public:
    static constexpr unsigned kDefaultId = 0xE801;

    const char* kind() const override { return "statusbar"; }
    bool create(Window& frame, unsigned id = kDefaultId);
    bool setPanes(std::size_t count);
    std::size_t paneCount() const { return panes_.size(); }
    void setPaneText(std::size_t pane, const std::string& text);
    std::string paneText(std::size_t pane) const;

private:
    std::vector<std::string> panes_{std::string()};
};

}  // namespace platform
