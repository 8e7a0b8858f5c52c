/*
 * Keeps the wait box's single line of text in m_strText, and data exchange copies it into the text
 * control. The Cancel action is stored whenever it is set. It enables the button at once if the
 * window exists, or otherwise at onInitDialog.
 */
#include "CWaitWnd.h"

#include "platform/DataExchange.h"
#include "platform/Messages.h"
#include "resources/ids/ShellIds.h"

CWaitWnd::CWaitWnd(platform::Handle parent) : platform::Dialog(ids::kIddWait, parent) {}

CWaitWnd::~CWaitWnd() = default;

bool CWaitWnd::Create() { return create(0, false); }

// A null pointer shows as an empty line.
void CWaitWnd::SetText(const char* text) { SetText(std::string(text != nullptr ? text : "")); }

void CWaitWnd::SetText(const std::string& text) {
    m_strText = text;
    updateData(false);
}

void CWaitWnd::SetCancel(std::function<void()> cancel) {
    m_cancel = std::move(cancel);
    // Before the window exists, only the action is stored and onInitDialog enables the button from
    // it.
    if (exists()) enableItem(platform::IDCANCEL, static_cast<bool>(m_cancel));
}

void CWaitWnd::doDataExchange(platform::DataExchange& dx) { platform::ddxText(dx, ids::kIdcWaitText, m_strText); }

bool CWaitWnd::onInitDialog() {
    Dialog::onInitDialog();
    enableItem(platform::IDCANCEL, static_cast<bool>(m_cancel));
    return true;
}

void CWaitWnd::onCancel() {
    // With no action set, Cancel, Escape and the close box do nothing.
    if (m_cancel) m_cancel();
}
