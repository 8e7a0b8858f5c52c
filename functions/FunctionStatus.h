#pragma once
// What a function window tells whoever drives it (the command line's runner, tests)
// about its dialogue with the device. The desktop program installs no listener.

#include <functional>

namespace platform {
class Window;
}

namespace functions {

enum class FunctionStatus {
    Settled,  // the dialogue has come to rest: what it found is shown, it waits for the user
    Ended,    // the window is being destroyed
};

using FunctionListener = std::function<void(platform::Window& function, FunctionStatus status)>;

// Installs the listener (empty: none). User-interface thread.
void setFunctionListener(FunctionListener listener);
// Function windows call it at each change of their status.
void reportFunctionStatus(platform::Window& function, FunctionStatus status);

}  // namespace functions
