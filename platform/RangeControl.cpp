/*
 * Clamps the position into the range after every change and notifies each time; setRange(10, 5)
 * gives range 10..10, position 10.
 */
#include "RangeControl.h"

#include <algorithm>

namespace platform {

void RangeControl::setRange(int minimum, int maximum) {
    min_ = minimum;
    max_ = std::max(minimum, maximum);
    pos_ = std::clamp(pos_, min_, max_);
    notifyChanged();
}

void RangeControl::setPosition(int position) {
    pos_ = std::clamp(position, min_, max_);
    notifyChanged();
}

}  // namespace platform
