#pragma once
// Shell services on Qt: message boxes and file dialogs that run a nested loop of the
// layer (so its queue and timers keep going while they are open), the clipboard and the
// wait cursor.

#include <QString>

#include "platform/Shell.h"

class QWidget;

namespace platform::qt {

class QtBackend;

class QtShell final : public Shell {
public:
    explicit QtShell(QtBackend& backend) : backend_(backend) {}

    int messageBox(const MessageBoxRequest& request) override;
    std::optional<std::string> fileDialog(const FileDialogRequest& request) override;
    void setClipboardText(const std::string& text) override;
    std::string clipboardText() override;
    void beginWaitCursor() override;
    void endWaitCursor() override;

    // "Description|*.a;*.b|All|*.*||" as a Qt filter list: "Description (*.a *.b);;All (*.*)".
    static QString toQtFilter(const std::string& filter);

private:
    // Runs `dialog` (already set up) in a nested loop of the layer until it is finished.
    void runNested(QWidget& dialog, Handle owner, bool& finished);

    QtBackend& backend_;
    int waitCursors_ = 0;
};

}  // namespace platform::qt
