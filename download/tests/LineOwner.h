#pragma once
// What the download line tests share: an owner window that records the notifications of
// its line in the order they came, and can act while it handles one.

#include <functional>
#include <vector>

#include "platform/Window.h"

namespace download::testing {

class LineOwner final : public platform::Window {
public:
    struct Notice {
        std::uint32_t message;
        platform::WParam wParam;
        friend bool operator==(const Notice&, const Notice&) = default;
    };

    bool create();

    std::vector<Notice> notices;
    // Runs inside the handling of each notification, after it is recorded.
    std::function<void()> onNotice;

protected:
    platform::LResult onMessage(std::uint32_t message, platform::WParam wParam, platform::LParam lParam) override;
};

}  // namespace download::testing
