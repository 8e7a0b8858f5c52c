#pragma once
// A control that shows a position within a range: progress bars and scroll bars.

#include "Control.h"

namespace platform {

class RangeControl : public Control {
public:
    using Control::Control;

    int minimum() const { return min_; }
    int maximum() const { return max_; }
    int position() const { return pos_; }
    // The position is kept inside the range.
    void setRange(int minimum, int maximum);
    void setPosition(int position);

private:
    int min_ = 0;
    int max_ = 100;
    int pos_ = 0;
};

}  // namespace platform
