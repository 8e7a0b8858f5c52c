#pragma once
// The texts a command shows while the pointer rests on its menu item or toolbar button:
// the resource string with the command's id holds "fly-by text\ntool tip"; without it,
// both are the command's menu text.

#include <QString>

namespace platform {
class FrameWindow;
}

namespace platform::qt {

struct CommandTexts {
    QString flyBy;
    QString toolTip;
};

CommandTexts commandTexts(unsigned command, const FrameWindow* frame);

}  // namespace platform::qt
