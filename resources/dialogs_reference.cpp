// Dialog templates of the reference positions, one per model family. Each position
// offset and each reference value has an edit field and a spin button; the edit fields
// start read-only and the program opens them once the controller's values are shown.

#include "DialogLayout.h"
#include "ModuleParts.h"
#include "resources/ids/ReferenceIds.h"

namespace tosquel {
namespace {

using namespace layout;

// The entries of a grid: each label with the edit and spin ids of its entry.
template <std::size_t N>
constexpr std::array<SpinEntry, N> spinEntries(const std::array<const char*, N>& labels,
                                               const std::array<ids::SpinIds, N>& controls) {
    std::array<SpinEntry, N> entries{};
    for (std::size_t i = 0; i < N; ++i) entries[i] = {labels[i], controls[i].edit, controls[i].spin};
    return entries;
}

constexpr std::uint32_t kValueStyle = kResStyleReadOnly | kResStyleRight;
constexpr int kValueWidth = 32;  // "-128" and "65535" with room to spare

constexpr const char* kRangeHint =
    "Offsets: -128 to 127 steps. Reference values: 0 to 65535. Type a value or use the "
    "arrows; Write stores all values in the controller.";

// The reference values of Pellora and Tessiva.
constexpr std::array<const char*, 3> kHomeLabels{
    "Lift home",
    "Picker turn home",
    "Gripper home",
};

// Pellora and Tessiva: the offsets in one column, in a box as tall as they need; right of
// it the reference values, the hint and, at the foot of the offsets' box, the buttons.
// OK writes.
constexpr int kMargin = 7;
constexpr int offsetColumnHeight(std::size_t rows) { return static_cast<int>(rows + 1) * kSpinRowStep; }
constexpr int oneColumnDialogHeight(std::size_t rows) { return kMargin + offsetColumnHeight(rows) + kMargin; }

template <std::size_t N>
constexpr auto oneColumnControls(const std::array<SpinEntry, N>& offsets, const std::array<SpinEntry, 3>& values) {
    const int buttonsY = kMargin + offsetColumnHeight(N) - kButtonHeight;
    return joinControls(
        std::array{groupBox("Position offsets", kMargin, kMargin, 138, offsetColumnHeight(N))},
        spinGrid(offsets, {14, 19, 78, kValueWidth, 0, kSpinRowStep, static_cast<int>(N), kValueStyle}),
        std::array{groupBox("Reference values", 153, kMargin, 138, 64)},
        spinGrid(values, {160, 19, 78, kValueWidth, 0, kSpinRowStep, 3, kValueStyle}),
        std::array{label(kRangeHint, 153, 80, 138, 40, kResStyleMultiLine),
                   defaultButton(kIdOk, "&Write...", 184, buttonsY), button(kIdCancel, "Close", 241, buttonsY)});
}

// The first seven offsets of Pellora and Tessiva, in wire order, then the family's own.
template <std::size_t N>
constexpr std::array<const char*, 7 + N> oneColumnOffsetLabels(const std::array<const char*, N>& own) {
    std::array<const char*, 7 + N> labels{
        "Lift, bottom slot", "Lift, top slot", "Mail slot", "Drive 1", "Drive 2", "Drive 3", "Drive 4",
    };
    for (std::size_t i = 0; i < N; ++i) labels[7 + i] = own[i];
    return labels;
}

// Pellora: nine offsets.
constexpr auto kPelloraOffsets =
    spinEntries(oneColumnOffsetLabels(std::array{"Picker turn, front", "Picker turn, rear"}), ids::kPelloraOffsetIds);
constexpr auto kPellora = oneColumnControls(kPelloraOffsets, spinEntries(kHomeLabels, ids::kPelloraValueIds));

// Tessiva: eleven offsets.
constexpr auto kTessivaOffsets = spinEntries(
    oneColumnOffsetLabels(std::array{"Drive 5", "Drive 6", "Picker turn", "Gripper"}), ids::kTessivaOffsetIds);
constexpr auto kTessiva = oneColumnControls(kTessivaOffsets, spinEntries(kHomeLabels, ids::kTessivaValueIds));

// Varnis: 27 offsets in three columns and three reference values; button 3 writes,
// OK and Cancel close without writing.
constexpr auto kVarnisOffsets = spinEntries(
    std::array<const char*, 27>{
        "Lift, bottom", "Lift, top",  "Mail slot, in",   "Mail slot, out", "Switch, side A", "Switch, side B",
        "Picker turn",  "Drive 1",    "Drive 2",         "Drive 3",        "Drive 4",        "Gripper",
        "Magazine 1",   "Magazine 2", "Magazine 3",      "Magazine 4",     "Door stop",      "Drive 5",
        "Drive 6",      "Drive 7",    "Magazine 5",      "Magazine 6",     "Magazine 7",     "Magazine 8",
        "Lift, park",   "Drive 8",    "Mail slot, park",
    },
    ids::kVarnisOffsetIds);
constexpr auto kVarnisValues = spinEntries(
    std::array<const char*, 3>{
        "Lift home",
        "Turn home",
        "Gripper home",
    },
    ids::kVarnisValueIds);
constexpr auto kVarnis = joinControls(
    std::array{groupBox("Position offsets", 7, 7, 342, 160)},
    spinGrid(kVarnisOffsets, {14, 19, 62, kValueWidth, 112, kSpinRowStep, 9, kValueStyle}),
    std::array{groupBox("Reference values", 7, 173, 342, 30)},
    spinGrid(kVarnisValues, {14, 186, 62, kValueWidth, 112, kSpinRowStep, 1, kValueStyle}),
    std::array{label(kRangeHint, 7, 209, 228, 24, kResStyleMultiLine),
               button(ids::kIdcReferenceVarnisWrite, "&Write...", 243, 213), button(kIdCancel, "Close", 299, 213)});

constexpr ResDialog kDialogs[] = {
    dialog(ids::kIddReferencePellora, "Reference Positions", 298, oneColumnDialogHeight(kPelloraOffsets.size()),
           kPellora),
    dialog(ids::kIddReferenceTessiva, "Reference Positions", 298, oneColumnDialogHeight(kTessivaOffsets.size()),
           kTessiva),
    dialog(ids::kIddReferenceVarnis, "Reference Positions", 356, 240, kVarnis),
};

}  // namespace

std::span<const ResDialog> referenceDialogs() { return kDialogs; }

}  // namespace tosquel
