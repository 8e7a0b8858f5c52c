#pragma once
// The colours of the trace window: its 3-D frames and face, the gray of its rows, and
// the colours the rows draw their bytes in.

#include "platform/Image.h"
#include "platform/Types.h"

namespace serial {

inline constexpr platform::Color kFace3D = platform::rgb(192, 192, 192);
inline constexpr platform::Color kShadowPen = platform::rgb(128, 128, 128);
inline constexpr platform::Color kLightPen = platform::rgb(255, 255, 255);
inline constexpr platform::Color kRowBackground = platform::rgb(192, 192, 192);
// Start and end bytes of a frame (top bit set, or zero) stand out from its text.
inline constexpr platform::Color kFrameByteText = platform::rgb(0, 128, 64);
inline constexpr platform::Color kByteText = platform::rgb(0, 0, 0);
inline constexpr platform::Color kCharacterText = platform::rgb(128, 128, 128);

// A background of one colour, as the window layer fills backgrounds with a pattern.
inline platform::Image solidPattern(platform::Color color) {
    const std::uint32_t argb =
        0xFF000000u | platform::redOf(color) << 16 | platform::greenOf(color) << 8 | platform::blueOf(color);
    return {1, 1, {argb}};
}

}  // namespace serial
