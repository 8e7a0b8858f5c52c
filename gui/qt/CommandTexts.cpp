/*
 * Works out a command's fly-by text and tool tip in a fixed order: the resource string with the
 * command's id, then the frame's first menu entry for that command that is not a separator, and
 * otherwise two empty strings.
 */
#include "CommandTexts.h"

#include "Mnemonics.h"
#include "platform/FrameWindow.h"
#include "platform/ResourceModule.h"

namespace platform::qt {

CommandTexts commandTexts(unsigned command, const FrameWindow* frame) {
    const ResourceModule* module = resources();
    if (module != nullptr && module->hasString(command)) {
        const QString text = QString::fromStdString(module->string(command));
        const qsizetype split = text.indexOf(u'\n');
        // Without a newline the whole string serves as both texts.
        if (split < 0) return {text, text};
        return {text.left(split), text.mid(split + 1)};
    }
    if (frame != nullptr) {
        for (const auto& entry : frame->menu()) {
            if (entry.command == command && !entry.separator) {
                const QString shown = plainCaption(entry.text);
                return {shown, shown};
            }
        }
    }
    return {};
}

}  // namespace platform::qt
