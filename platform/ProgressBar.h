#pragma once
// A progress bar: a range and a position.

#include "Control.h"

namespace platform {

class ProgressBar final : public Control {
public:
    explicit ProgressBar(std::uint32_t style = 0) : Control(kResProgress, style) {}

    int minimum() const { return min_; }
    int maximum() const { return max_; }
    int position() const { return pos_; }
    void setRange(int minimum, int maximum);
    void setPosition(int position);

private:
    int min_ = 0;
    int max_ = 100;
    int pos_ = 0;
};

}  // namespace platform
