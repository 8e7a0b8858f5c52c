#pragma once
// The wait window: a modeless box with one line of text that the download windows show
// while the device prepares itself. Only its owner closes it.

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

protected:
    void doDataExchange(platform::DataExchange& dx) override;
    // Escape, the Cancel button and the close box do nothing.
    void onCancel() override {}

private:
    std::string m_strText;
};
