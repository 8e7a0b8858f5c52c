#pragma once
// What an update handler decides about a command before the menu or toolbar shows it.

namespace platform {

struct CommandState {
    unsigned id = 0;
    bool enabled = true;
};

}  // namespace platform
