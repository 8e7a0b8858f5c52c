#pragma once
// A drawing context for owner-drawn lists and painted windows. The same drawing code
// paints on screen (desktop backend) and into a recording (headless backend, tests).

#include <cstdint>
#include <string>

#include "Image.h"
#include "Types.h"

namespace platform {

// Text alignment: horizontal reference of the x coordinate, vertical of the y coordinate.
enum TextAlign : std::uint32_t {
    kAlignLeft = 0x00,
    kAlignRight = 0x02,
    kAlignCenter = 0x06,
    kAlignTop = 0x00,
    kAlignBottom = 0x08,
    kAlignBaseline = 0x18,
};

struct TextMetrics {
    int height = 0;  // ascent + descent
    int ascent = 0;
    int averageCharWidth = 0;
};

class DrawContext {
public:
    virtual ~DrawContext() = default;

    virtual void setTextColor(Color color) = 0;
    virtual void setBackgroundColor(Color color) = 0;
    // Opaque text backgrounds are filled with the background colour; transparent ones are not.
    virtual void setBackgroundOpaque(bool opaque) = 0;
    virtual void setTextAlign(std::uint32_t align) = 0;
    virtual void textOut(int x, int y, const std::string& text) = 0;
    virtual Size textExtent(const std::string& text) = 0;
    virtual TextMetrics textMetrics() = 0;

    virtual void setPen(Color color, int width = 1) = 0;
    virtual void moveTo(int x, int y) = 0;
    virtual void lineTo(int x, int y) = 0;

    virtual void fillRect(const Rect& rect, Color color) = 0;
    // Fills with a bitmap repeated from the origin (pattern brush).
    virtual void fillPattern(const Rect& rect, const Image& pattern) = 0;
    virtual void drawImage(int x, int y, const Image& image) = 0;
};

}  // namespace platform
