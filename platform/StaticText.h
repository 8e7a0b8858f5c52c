#pragma once
// Static text and group boxes: a caption and nothing else.

#include "Control.h"

namespace platform {

class StaticText final : public Control {
public:
    explicit StaticText(ResControlKind kind = kResStatic, std::uint32_t style = 0) : Control(kind, style) {}
};

}  // namespace platform
