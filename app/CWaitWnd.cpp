/*
 * A small dialog showing one line of text. Create opens it from its template, and SetText stores
 * the text and pushes it to the text control, showing a null text as empty.
 */
#include "CWaitWnd.h"

#include "platform/DataExchange.h"

namespace {
constexpr unsigned kIddWait = 152;
constexpr unsigned kIdcText = 234;
}  // namespace

CWaitWnd::CWaitWnd(platform::Handle parent) : platform::Dialog(kIddWait, parent) {}

CWaitWnd::~CWaitWnd() = default;

bool CWaitWnd::Create() { return create(0, false); }

void CWaitWnd::SetText(const char* text) { SetText(std::string(text != nullptr ? text : "")); }

void CWaitWnd::SetText(const std::string& text) {
    m_strText = text;
    updateData(false);
}

void CWaitWnd::doDataExchange(platform::DataExchange& dx) { platform::ddxText(dx, kIdcText, m_strText); }
