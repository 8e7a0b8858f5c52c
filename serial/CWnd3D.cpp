/*
 * Draws a child window's 3-D border. Create stores the border width and style and sets a solid
 * face background before creating the window. onPaint reads the width and style to draw light and
 * shadow edges.
 */
#include "CWnd3D.h"

#include "TraceColors.h"
#include "platform/DrawContext.h"
#include "resources/ids/SerialIds.h"

namespace serial {

bool CWnd3D::Create(const platform::Rect& rect, std::uint16_t borderWidth, int style3D, platform::Window& parent) {
    m_nBorderWidth = borderWidth;
    m_n3DStyle = style3D;
    setBackgroundPattern(solidPattern(kFace3D));
    platform::WindowParams params;
    params.parent = parent.handle();
    params.rect = rect;
    params.visible = true;
    params.id = ids::kIdcTraceFrame;
    return createWindow(params);
}

void CWnd3D::onPaint(platform::DrawContext& dc) {
    const int w = rect().width();
    const int h = rect().height();
    const bool sunken = m_n3DStyle == kSunken;
    // Left and top edge, then right and bottom edge, one line per pixel of the border.
    dc.setPen(sunken ? kShadowPen : kLightPen);
    for (int i = 0; i < m_nBorderWidth; ++i) {
        // Each pass draws one pixel further in: a width of 2 draws edges at offsets 0 and 1, and a
        // width of 0 draws none.
        dc.moveTo(i, h - i);
        dc.lineTo(i, i);
        dc.lineTo(w - i, i);
    }
    dc.setPen(sunken ? kLightPen : kShadowPen);
    for (int i = 0; i < m_nBorderWidth; ++i) {
        dc.moveTo(w - i - 1, i);
        dc.lineTo(w - i - 1, h - i - 1);
        dc.lineTo(i, h - i - 1);
    }
}

}  // namespace serial
