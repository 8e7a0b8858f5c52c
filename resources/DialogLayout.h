#pragma once
// Builders for dialog templates. Rectangles are in dialog units: a character is about
// 4 units wide and 8 high; buttons are 50 x 14, edit fields 12 and combo boxes 14 high.

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/ResourceFormat.h"

namespace tosquel::layout {

inline constexpr std::uint32_t kIdOk = 1;
inline constexpr std::uint32_t kIdCancel = 2;
// Static texts and group boxes that no code addresses.
inline constexpr std::uint32_t kIdLabel = 0xFFFF;

inline constexpr int kButtonWidth = 50;
inline constexpr int kButtonHeight = 14;
inline constexpr int kEditHeight = 12;
inline constexpr int kComboHeight = 14;
inline constexpr int kSpinWidth = 10;

constexpr ResControl control(std::uint32_t id, ResControlKind kind, std::uint32_t style, int x, int y, int cx, int cy,
                             const char* text) {
    return ResControl{id,
                      kind,
                      style,
                      static_cast<std::int16_t>(x),
                      static_cast<std::int16_t>(y),
                      static_cast<std::int16_t>(cx),
                      static_cast<std::int16_t>(cy),
                      text};
}

constexpr ResControl label(const char* text, int x, int y, int cx, int cy = 8, std::uint32_t style = 0) {
    return control(kIdLabel, kResStatic, style, x, y, cx, cy, text);
}

constexpr ResControl groupBox(const char* text, int x, int y, int cx, int cy) {
    return control(kIdLabel, kResGroupBox, 0, x, y, cx, cy, text);
}

constexpr ResControl button(std::uint32_t id, const char* text, int x, int y, int cx = kButtonWidth,
                            std::uint32_t style = 0) {
    return control(id, kResPushButton, style, x, y, cx, kButtonHeight, text);
}

constexpr ResControl defaultButton(std::uint32_t id, const char* text, int x, int y, int cx = kButtonWidth,
                                   std::uint32_t style = 0) {
    return control(id, kResDefButton, style, x, y, cx, kButtonHeight, text);
}

inline constexpr std::uint32_t kDialogStyle = kResDialogModalFrame | kResDialogSystemMenu | kResDialogCentered;

constexpr ResDialog dialog(std::uint32_t id, const char* caption, int cx, int cy, const ResControl* controls,
                           std::size_t count, std::uint32_t style = kDialogStyle) {
    return ResDialog{id,
                     caption,
                     style,
                     0,
                     0,
                     static_cast<std::int16_t>(cx),
                     static_cast<std::int16_t>(cy),
                     controls,
                     static_cast<std::uint32_t>(count)};
}

template <std::size_t N>
constexpr ResDialog dialog(std::uint32_t id, const char* caption, int cx, int cy,
                           const std::array<ResControl, N>& controls, std::uint32_t style = kDialogStyle) {
    return dialog(id, caption, cx, cy, controls.data(), N, style);
}

template <std::size_t N>
constexpr ResDialog dialog(std::uint32_t id, const char* caption, int cx, int cy, const ResControl (&controls)[N],
                           std::uint32_t style = kDialogStyle) {
    return dialog(id, caption, cx, cy, controls, N, style);
}

// One value that the technician can type or step: a label, an edit field and, right of
// it, a vertical scroll bar used as its spin button.
struct SpinEntry {
    const char* label;
    std::uint32_t editId;
    std::uint32_t spinId;
};

struct SpinGrid {
    int x;           // left edge of the first column
    int y;           // top edge of the first row
    int labelWidth;  // width of each label
    int editWidth;   // width of each edit field
    int columnStep;  // distance between the left edges of two columns
    int rowStep;     // distance between the top edges of two rows
    int rows;        // entries per column; the entries fill a column, then the next
    std::uint32_t editStyle;
};

inline constexpr int kSpinRowStep = 16;

// Lays the entries out in columns, three controls per entry: label, edit, spin button.
template <std::size_t N>
constexpr std::array<ResControl, 3 * N> spinGrid(const std::array<SpinEntry, N>& entries, const SpinGrid& grid) {
    std::array<ResControl, 3 * N> controls{};
    for (std::size_t i = 0; i < N; ++i) {
        const int column = static_cast<int>(i) / grid.rows;
        const int row = static_cast<int>(i) % grid.rows;
        const int x = grid.x + column * grid.columnStep;
        const int y = grid.y + row * grid.rowStep;
        const int editX = x + grid.labelWidth + 2;
        controls[3 * i] = label(entries[i].label, x, y + 2, grid.labelWidth);
        controls[3 * i + 1] =
            control(entries[i].editId, kResEdit, grid.editStyle, editX, y, grid.editWidth, kEditHeight, "");
        controls[3 * i + 2] =
            control(entries[i].spinId, kResScrollBar, 0, editX + grid.editWidth, y, kSpinWidth, kEditHeight, "");
    }
    return controls;
}

// Joins blocks of controls into one template's list.
template <std::size_t A, std::size_t... Rest>
constexpr auto joinControls(const std::array<ResControl, A>& first, const std::array<ResControl, Rest>&... rest) {
    std::array<ResControl, (A + ... + Rest)> all{};
    std::size_t at = 0;
    auto append = [&](const auto& block) {
        for (const auto& c : block) {
            all[at++] = c;
        }
    };
    append(first);
    (append(rest), ...);
    return all;
}

}  // namespace tosquel::layout
