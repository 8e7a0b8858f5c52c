#pragma once
// A progress bar: a range and a position.

#include "RangeControl.h"

namespace platform {

class ProgressBar final : public RangeControl {
public:
    explicit ProgressBar(std::uint32_t style = 0) : RangeControl(kResProgress, style) {}
};

}  // namespace platform
