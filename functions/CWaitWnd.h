#pragma once
// The wait window: a modeless box with one line of text that the download windows show
// while the device prepares itself. Only its owner closes it. Its Cancel button (and
// Escape, and the close box) ends the wait through the owner while the owner allows it
// (SetCancel); without that they do nothing.

#include <functional>
#include <string>

#include "platform/Dialog.h"

class CWaitWnd : public platform::Dialog {
public:
    explicit CWaitWnd(platform::Handle parent = 0);
    ~CWaitWnd() override;

    // The modeless box from its template, without parent, hidden until the owner shows it.
    bool Create();
    void SetText(const char* text);
    void SetText(const std::string& text);
    // What Cancel does; an empty one disables it.
    void SetCancel(std::function<void()> cancel);

protected:
    void doDataExchange(platform::DataExchange& dx) override;
    bool onInitDialog() override;
    void onCancel() override;

private:
    std::string m_strText;
    std::function<void()> m_cancel;
};
