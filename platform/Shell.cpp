#include "Shell.h"

#include "Application.h"
#include "Messages.h"

namespace platform {

int cautiousAnswer(MessageButtons buttons) {
    switch (buttons) {
    case MessageButtons::Ok: return IDOK;
    case MessageButtons::YesNo: return IDNO;
    case MessageButtons::AbortRetryIgnore: return IDABORT;
    case MessageButtons::OkCancel:
    case MessageButtons::YesNoCancel:
    case MessageButtons::RetryCancel: return IDCANCEL;
    }
    return IDCANCEL;
}

int messageBox(const std::string& text, const std::string& caption, MessageIcon icon, MessageButtons buttons,
               Handle owner) {
    // Boxes belong to the user-interface thread; a watch thread's box is shown from there.
    Application& app = Application::current();
    // The call keeps its own copy of the request: a worker released from its wait while the
    // box is still up (its line closed from a nested loop) leaves before the box does.
    return static_cast<int>(
        app.callOnUiThread([&app, request = MessageBoxRequest{owner, text, caption, icon, buttons}] {
            return app.shell().messageBox(request);
        }));
}

WaitCursor::WaitCursor() { Application::current().shell().beginWaitCursor(); }
WaitCursor::~WaitCursor() { Application::current().shell().endWaitCursor(); }

}  // namespace platform
