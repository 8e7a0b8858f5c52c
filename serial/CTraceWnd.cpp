/*
 * Builds the trace pop-up. Create sets the background and opens the window at a fixed place.
 * onCreate then lays out the framed receive channel, and the Clear and Hide buttons in a group
 * box, from the client size. Clear empties the channel's records, while Hide and closing only hide
 * the window.
 */
#include "CTraceWnd.h"

#include "platform/ResourceModule.h"
#include "resources/ids/SerialIds.h"

namespace serial {
namespace {

ResControl placed(unsigned id, ResControlKind kind, int left, int top, int right, int bottom) {
    // Turns edge coordinates into the position and size a ResControl holds: left 45, right 145,
    // top h - 42 and bottom h - 18 give width 100 and height 24.
    return {id,
            kind,
            0,
            static_cast<std::int16_t>(left),
            static_cast<std::int16_t>(top),
            static_cast<std::int16_t>(right - left),
            static_cast<std::int16_t>(bottom - top),
            ""};
}

}  // namespace

CTraceWnd::CTraceWnd() : m_btnClear(kResDefButton, 0), m_btnHide(kResPushButton, 0), m_grpButtons(kResGroupBox) {}

CTraceWnd::~CTraceWnd() = default;

bool CTraceWnd::Create(platform::Handle owner, const platform::Image& background) {
    setBackgroundPattern(background);
    platform::WindowParams params;
    params.text = platform::loadString(ids::kIdsTraceTitle);
    params.owner = owner;
    params.rect = {100, 50, 440, 350};
    params.visible = true;
    return createWindow(params);
}

// The layout is computed once from the client size: the channel above, the two buttons
// in a group box along the bottom.
bool CTraceWnd::onCreate() {
    const int w = rect().width();
    const int h = rect().height();
    // The channel is inset 9 pixels from the left, top and right edges. It ends 59 pixels above
    // the bottom, which leaves room for the group box from h - 50 to h - 10.
    if (!m_wndChannel.Create({9, 9, w - 9, h - 59}, 0, CWnd3D::kSunken, *this)) return false;
    ResControl clear = placed(ids::kIdcTraceClear, kResDefButton, 45, h - 42, 145, h - 18);
    const std::string clearText = platform::loadString(ids::kIdsTraceClear);
    // clear.text points into clearText, so that string must live until createControl has run.
    clear.text = clearText.c_str();
    ResControl hide = placed(ids::kIdcTraceHide, kResPushButton, 185, h - 42, 285, h - 18);
    const std::string hideText = platform::loadString(ids::kIdsTraceHide);
    hide.text = hideText.c_str();
    return m_btnClear.createControl(*this, clear) && m_btnHide.createControl(*this, hide) &&
           m_grpButtons.createControl(*this,
                                      placed(ids::kIdcTraceButtonGroup, kResGroupBox, 10, h - 50, w - 10, h - 10));
}

void CTraceWnd::onClose() { show(false); }

bool CTraceWnd::onCommand(unsigned id, std::uint16_t code, platform::Handle control) {
    switch (id) {
    case ids::kIdcTraceHide: show(false); return true;
    case ids::kIdcTraceClear: m_wndChannel.ClearRecords(); return true;
    default: break;
    }
    return Window::onCommand(id, code, control);
}

}  // namespace serial
