/*
 * Keeps the position inside the range: a maximum below the minimum becomes the minimum, and every
 * call notifies a change.
 */
#include "ProgressBar.h"

#include <algorithm>

namespace platform {

void ProgressBar::setRange(int minimum, int maximum) {
    min_ = minimum;
    max_ = std::max(minimum, maximum);
    pos_ = std::clamp(pos_, min_, max_);
    notifyChanged();
}

void ProgressBar::setPosition(int position) {
    pos_ = std::clamp(position, min_, max_);
    notifyChanged();
}

}  // namespace platform
