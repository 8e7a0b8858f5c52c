#pragma once
// A vertical scroll bar. Used as a spin button: the arrows send LineUp and LineDown to
// the parent, which changes the value it belongs to.

#include "Control.h"

namespace platform {

class ScrollBar final : public Control {
public:
    explicit ScrollBar(std::uint32_t style = 0) : Control(kResScrollBar, style) {}

    int minimum() const { return min_; }
    int maximum() const { return max_; }
    int position() const { return pos_; }
    void setRange(int minimum, int maximum);
    void setPosition(int position);

    // The user pressed an arrow (LineUp: the upper arrow) or moved the thumb.
    void userScroll(std::uint16_t code, int thumbPosition = 0);

private:
    int min_ = 0;
    int max_ = 100;
    int pos_ = 0;
};

}  // namespace platform
