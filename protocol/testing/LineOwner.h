#pragma once
// The window that owns a line in the line tests (controller, download and PV lines): it
// records every message its line sends, in the order they came, as a function window
// would read them, and can act while it handles one.

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/Window.h"
#include "protocol/LineMessages.h"

namespace protocol::testing {

using Bytes = std::vector<std::uint8_t>;

class LineOwner final : public platform::Window {
public:
    struct Notice {
        std::uint32_t message;
        platform::WParam wParam;
        friend bool operator==(const Notice&, const Notice&) = default;
    };
    struct Error {
        LineError code;
        platform::LParam lParam;
        Bytes frame;  // the frame the controller line held; empty when none came
    };

    bool create();

    // Every line message (frame, error, progress, trigger).
    std::vector<Notice> notices;
    // The controller line's: the frame it holds at each WM_LINE_FRAME, each error with
    // the frame, each progress count.
    std::vector<Bytes> frames;
    std::vector<Error> errors;
    std::vector<platform::LParam> progress;
    // Runs inside the handling of each line message, after it is recorded.
    std::function<void(const Notice&)> onNotice;

protected:
    platform::LResult onMessage(std::uint32_t message, platform::WParam wParam, platform::LParam lParam) override;
};

}  // namespace protocol::testing
