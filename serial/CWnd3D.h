#pragma once
// A framed child window: a border of `borderWidth` lines drawn sunken (style 1) or
// raised (any other style) with the 3-D drawing colours, on the 3-D face colour. The
// trace window's receive channel is one.

#include <cstdint>

#include "platform/Window.h"

namespace serial {

class CWnd3D : public platform::Window {
public:
    static constexpr int kSunken = 1;

    // Creates the window as a visible child of `parent` in `rect` (pixels). True when done.
    bool Create(const platform::Rect& rect, std::uint16_t borderWidth, int style3D, platform::Window& parent);

    void onPaint(platform::DrawContext& dc) override;

private:
    std::uint16_t m_nBorderWidth = 0;
    int m_n3DStyle = kSunken;
};

}  // namespace serial
