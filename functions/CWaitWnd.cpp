#include "CWaitWnd.h"

#include "platform/DataExchange.h"
#include "resources/ids/ShellIds.h"

CWaitWnd::CWaitWnd(platform::Handle parent) : platform::Dialog(ids::kIddWait, parent) {}

CWaitWnd::~CWaitWnd() = default;

bool CWaitWnd::Create() { return create(0, false); }

void CWaitWnd::SetText(const char* text) { SetText(std::string(text != nullptr ? text : "")); }

void CWaitWnd::SetText(const std::string& text) {
    m_strText = text;
    updateData(false);
}

void CWaitWnd::doDataExchange(platform::DataExchange& dx) { platform::ddxText(dx, ids::kIdcWaitText, m_strText); }
