/*
 * Cuts a decoded bitmap strip into 16x15 button images and maps clicks on enabled buttons to
 * command messages sent to the parent.
 */
#include "ToolBar.h"

#include "Application.h"
#include "Messages.h"
#include "ResourceModule.h"

namespace platform {

bool ToolBar::create(Window& frame, unsigned id) { return createBarOf(frame, id); }

bool ToolBar::loadBitmap(unsigned bitmapId) {
    ResourceModule* module = resources();
    const ResBitmap* bitmap = module != nullptr ? module->bitmap(bitmapId) : nullptr;
    if (bitmap == nullptr) return false;
    // strip_ is replaced even when the check below fails. A 48x15 strip holds three images.
    strip_ = ResourceModule::decode(*bitmap);
    return !strip_.empty() && strip_.height == kImageHeight && strip_.width % kImageWidth == 0;
}

bool ToolBar::setButtons(const std::vector<unsigned>& commands) {
    buttons_.clear();
    int image = 0;
    for (unsigned command : commands) {
        // Separators get image -1 and use no image; commands {10, 0, 11} get images 0, -1 and 1.
        buttons_.push_back({command, command == 0 ? -1 : image, true});
        if (command != 0) ++image;
    }
    notifyChanged();
    // Returns false when the buttons need more images than the strip holds, but the buttons stay
    // set.
    return image <= strip_.width / kImageWidth;
}

Image ToolBar::buttonImage(int image) const {
    Image result;
    // Image n covers columns 16n to 16n+15 of the strip.
    if (image < 0 || (image + 1) * kImageWidth > strip_.width) return result;
    result.width = kImageWidth;
    result.height = kImageHeight;
    for (int y = 0; y < kImageHeight; ++y) {
        for (int x = 0; x < kImageWidth; ++x) result.pixels.push_back(strip_.at(image * kImageWidth + x, y));
    }
    return result;
}

void ToolBar::setButtonEnabled(std::size_t index, bool enabled) {
    if (index < buttons_.size()) setShown(buttons_[index].enabled, enabled);
}

void ToolBar::userClick(std::size_t index) {
    // Clicks out of range, on separators or on disabled buttons send nothing.
    if (index >= buttons_.size() || buttons_[index].command == 0 || !buttons_[index].enabled) return;
    sendMessage(parentHandle(), msg::Command, makeCommandParam(buttons_[index].command, 0), 0);
}

}  // namespace platform
