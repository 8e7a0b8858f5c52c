#pragma once
// A toolbar: a row of buttons, each showing one image of a bitmap strip and carrying a
// command id (0 is a separator). The frame keeps the buttons' enable state current.

#include <string>
#include <vector>

#include "Image.h"
#include "Window.h"

namespace platform {

class ToolBar final : public Window {
public:
    struct Button {
        unsigned command = 0;  // 0: separator
        int image = -1;        // index into the strip; -1 for separators
        bool enabled = true;
    };

    static constexpr unsigned kDefaultId = 0xE800;
    static constexpr int kImageWidth = 16;
    static constexpr int kImageHeight = 15;

    const char* kind() const override { return "toolbar"; }
    bool create(Window& frame, unsigned id = kDefaultId);
    // Loads the strip of button images from the resource module.
    bool loadBitmap(unsigned bitmapId);
    // Button commands in order; 0 makes a separator. Images are taken in order by the
    // buttons that are not separators.
    bool setButtons(const std::vector<unsigned>& commands);

    const std::vector<Button>& buttons() const { return buttons_; }
    const Image& strip() const { return strip_; }
    Image buttonImage(int image) const;
    void setButtonEnabled(std::size_t index, bool enabled);

    // Tool tips and fly-by texts on, as the frame's toolbar has them.
    void setShowTips(bool on) { setShown(showTips_, on); }
    bool showsTips() const { return showTips_; }

    // The user clicked button `index`: the frame runs its command when enabled.
    void userClick(std::size_t index);

private:
    std::vector<Button> buttons_;
    Image strip_;
    bool showTips_ = false;
};

}  // namespace platform
