#pragma once
// An edit field: text, read-only state and a text limit.

#include <cstddef>

#include "Control.h"

namespace platform {

class Edit final : public Control {
public:
    explicit Edit(std::uint32_t style = 0) : Control(kResEdit, style), readOnly_((style & kResStyleReadOnly) != 0) {}

    bool isReadOnly() const { return readOnly_; }
    void setReadOnly(bool readOnly);
    // Most characters the user may type; 0 is no limit.
    void setLimitText(std::size_t limit) { limit_ = limit; }
    std::size_t limitText() const { return limit_; }

    // The user replaced the text (typing or pasting): limited, then EditChange to the parent.
    // A read-only or disabled field takes no input.
    void userSetText(const std::string& text);

private:
    bool readOnly_;
    std::size_t limit_ = 0;
};

}  // namespace platform
