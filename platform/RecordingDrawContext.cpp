/*
 * Each drawing call appends an Op holding its geometry and the colour state set before it; texts()
 * copies the text ops in recorded order.
 */
#include "RecordingDrawContext.h"

namespace platform {

std::vector<RecordingDrawContext::Op> RecordingDrawContext::texts() const {
    std::vector<Op> result;
    for (const auto& op : ops_) {
        if (op.kind == Op::Kind::Text) result.push_back(op);
    }
    return result;
}

void RecordingDrawContext::textOut(int x, int y, const std::string& text) {
    ops_.push_back({Op::Kind::Text, {x, y, x, y}, text, text_, background_, opaque_, align_});
}

Size RecordingDrawContext::textExtent(const std::string& text) {
    // Counts bytes, so "abc" measures 24 × 16.
    return {static_cast<int>(text.size()) * kCharWidth, kLineHeight};
}

void RecordingDrawContext::lineTo(int x, int y) {
    // Starts at the current point and then moves it, so successive lineTo calls record a connected
    // path.
    ops_.push_back({Op::Kind::Line, {at_.x, at_.y, x, y}, {}, pen_, 0, false, 0});
    at_ = {x, y};
}

void RecordingDrawContext::fillRect(const Rect& rect, Color color) {
    ops_.push_back({Op::Kind::Fill, rect, {}, color, 0, false, 0});
}

void RecordingDrawContext::fillPattern(const Rect& rect, const Image&) {
    // The pattern image itself is not recorded, only the area.
    ops_.push_back({Op::Kind::Pattern, rect, {}, 0, 0, false, 0});
}

void RecordingDrawContext::drawImage(int x, int y, const Image& image) {
    ops_.push_back({Op::Kind::Image, {x, y, x + image.width, y + image.height}, {}, 0, 0, false, 0});
}

}  // namespace platform
