#pragma once
// A vertical scroll bar. Used as a spin button: the arrows send LineUp and LineDown to
// the parent, which changes the value it belongs to.

#include "RangeControl.h"

namespace platform {

class ScrollBar final : public RangeControl {
public:
    explicit ScrollBar(std::uint32_t style = 0) : RangeControl(kResScrollBar, style) {}

    // The user pressed an arrow (LineUp: the upper arrow) or moved the thumb.
    void userScroll(std::uint16_t code, int thumbPosition = 0);
};

}  // namespace platform
