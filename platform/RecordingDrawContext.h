#pragma once
// A drawing context that records every operation with the state it used, so tests can
// check colours, coordinates and texts. Text measures follow a fixed 8 × 16 cell.

#include <string>
#include <vector>

#include "DrawContext.h"

namespace platform {

class RecordingDrawContext final : public DrawContext {
public:
    struct Op {
        enum class Kind { Text, Line, Fill, Pattern, Image } kind;
        Rect rect;                // Fill/Pattern: the area; Line: from (left,top) to (right,bottom);
                                  // Text/Image: (left,top) is the reference point
        std::string text;         // Text
        Color color = 0;          // Text: text colour; Line: pen; Fill: fill colour
        Color background = 0;     // Text: background colour
        bool opaque = false;      // Text: background filled
        std::uint32_t align = 0;  // Text
    };

    static constexpr int kCharWidth = 8;
    static constexpr int kLineHeight = 16;

    const std::vector<Op>& ops() const { return ops_; }
    std::vector<Op> texts() const;
    void clear() { ops_.clear(); }

    void setTextColor(Color color) override { text_ = color; }
    void setBackgroundColor(Color color) override { background_ = color; }
    void setBackgroundOpaque(bool opaque) override { opaque_ = opaque; }
    void setTextAlign(std::uint32_t align) override { align_ = align; }
    void textOut(int x, int y, const std::string& text) override;
    Size textExtent(const std::string& text) override;
    TextMetrics textMetrics() override { return {kLineHeight, 13, kCharWidth}; }
    void setPen(Color color, int) override { pen_ = color; }
    void moveTo(int x, int y) override { at_ = {x, y}; }
    void lineTo(int x, int y) override;
    void fillRect(const Rect& rect, Color color) override;
    void fillPattern(const Rect& rect, const Image&) override;
    void drawImage(int x, int y, const Image& image) override;

private:
    std::vector<Op> ops_;
    Color text_ = 0;
    Color background_ = rgb(255, 255, 255);
    bool opaque_ = true;
    std::uint32_t align_ = kAlignLeft | kAlignTop;
    Color pen_ = 0;
    Point at_;
};

}  // namespace platform
