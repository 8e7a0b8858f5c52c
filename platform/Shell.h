#pragma once
// Shell services: message boxes, file dialogs, clipboard, wait cursor. The desktop
// backend shows real dialogs; headless, a scripted responder answers them.

#include <cstdint>
#include <optional>
#include <string>

#include "Types.h"

namespace platform {

enum class MessageIcon { None, Error, Warning, Question, Information };
enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };

struct MessageBoxRequest {
    Handle owner = 0;
    std::string text;
    std::string caption;
    MessageIcon icon = MessageIcon::None;
    MessageButtons buttons = MessageButtons::Ok;
};

// File dialog flags.
enum FileDialogFlags : std::uint32_t {
    kFileMustExist = 0x1000,
    kPathMustExist = 0x0800,
    kOverwritePrompt = 0x0002,
    kHideReadOnly = 0x0004,
};

struct FileDialogRequest {
    Handle owner = 0;
    bool save = false;
    std::string title;
    // Filter text as the resources keep it: "Description|*.ext;*.ext2|Description|*.*||".
    std::string filter;
    std::string defaultExtension;
    std::string initialName;
    std::uint32_t flags = 0;
};

class Shell {
public:
    virtual ~Shell() = default;
    // Returns IDOK, IDCANCEL, IDYES, IDNO, IDRETRY, IDABORT or IDIGNORE.
    virtual int messageBox(const MessageBoxRequest& request) = 0;
    // The chosen path, or nothing when cancelled.
    virtual std::optional<std::string> fileDialog(const FileDialogRequest& request) = 0;
    virtual void setClipboardText(const std::string& text) = 0;
    virtual std::string clipboardText() = 0;
    virtual void beginWaitCursor() = 0;
    virtual void endWaitCursor() = 0;
};

// The answer a box gets when nobody chose: the button that changes least (Cancel, No, OK).
int cautiousAnswer(MessageButtons buttons);

// Shows a box through the current application's shell, on the user-interface thread
// whatever thread asks (a worker waits for the answer).
int messageBox(const std::string& text, const std::string& caption, MessageIcon icon,
               MessageButtons buttons = MessageButtons::Ok, Handle owner = 0);

// Shows the wait cursor while it lives.
class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace platform
