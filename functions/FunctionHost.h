#pragma once
// The window that opens the modeless function windows (the main frame). A modeless
// function window finds it as its parent and tells it when it starts and stops talking
// to the device, so the other function commands are disabled meanwhile.

namespace functions {

class FunctionHost {
public:
    // 0 while a function window talks to the device, 1 when none does.
    virtual void SetIdle(int flag) = 0;

protected:
    ~FunctionHost() = default;
};

}  // namespace functions
