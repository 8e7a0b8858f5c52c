// Dialog templates of the reference positions, one per model family. Each position
// offset and each reference value has an edit field and a spin button; the edit fields
// start read-only and the program opens them once the controller's values are shown.

#include "DialogLayout.h"
#include "ModuleParts.h"
#include "resources/ids/ReferenceIds.h"

namespace tosquel {
namespace {

using namespace layout;

constexpr std::uint32_t kValueStyle = kResStyleReadOnly | kResStyleRight;
constexpr int kValueWidth = 32;  // "-128" and "65535" with room to spare

constexpr const char* kRangeHint =
    "Offsets: -128 to 127 steps. Reference values: 0 to 65535. Type a value or use the "
    "arrows; Write stores all values in the controller.";

// Pellora: nine offsets and three reference values; OK writes.
constexpr std::array<SpinEntry, 9> kPelloraOffsets{{
    {"Lift, bottom slot", 175, 180},
    {"Lift, top slot", 176, 181},
    {"Mail slot", 183, 182},
    {"Drive 1", 185, 184},
    {"Drive 2", 187, 186},
    {"Drive 3", 189, 188},
    {"Drive 4", 191, 190},
    {"Picker turn, front", 193, 192},
    {"Picker turn, rear", 195, 194},
}};
constexpr std::array<SpinEntry, 3> kPelloraValues{{
    {"Lift home", 172, 177},
    {"Picker turn home", 173, 178},
    {"Gripper home", 174, 179},
}};
constexpr auto kPellora =
    joinControls(std::array{groupBox("Position offsets", 7, 7, 138, 160)},
                 spinGrid(kPelloraOffsets, {14, 19, 78, kValueWidth, 0, kSpinRowStep, 9, kValueStyle}),
                 std::array{groupBox("Reference values", 153, 7, 138, 64)},
                 spinGrid(kPelloraValues, {160, 19, 78, kValueWidth, 0, kSpinRowStep, 3, kValueStyle}),
                 std::array{label(kRangeHint, 153, 80, 138, 40, kResStyleMultiLine),
                            defaultButton(kIdOk, "&Write...", 184, 153), button(kIdCancel, "Close", 241, 153)});

// Tessiva: eleven offsets and three reference values; OK writes.
constexpr std::array<SpinEntry, 11> kTessivaOffsets{{
    {"Lift, bottom slot", 218, 222},
    {"Lift, top slot", 210, 223},
    {"Mail slot", 211, 224},
    {"Drive 1", 212, 225},
    {"Drive 2", 213, 226},
    {"Drive 3", 197, 196},
    {"Drive 4", 214, 227},
    {"Drive 5", 215, 228},
    {"Drive 6", 216, 229},
    {"Picker turn", 217, 230},
    {"Gripper", 199, 198},
}};
constexpr std::array<SpinEntry, 3> kTessivaValues{{
    {"Lift home", 207, 219},
    {"Picker turn home", 208, 220},
    {"Gripper home", 209, 221},
}};
constexpr auto kTessiva =
    joinControls(std::array{groupBox("Position offsets", 7, 7, 138, 192)},
                 spinGrid(kTessivaOffsets, {14, 19, 78, kValueWidth, 0, kSpinRowStep, 11, kValueStyle}),
                 std::array{groupBox("Reference values", 153, 7, 138, 64)},
                 spinGrid(kTessivaValues, {160, 19, 78, kValueWidth, 0, kSpinRowStep, 3, kValueStyle}),
                 std::array{label(kRangeHint, 153, 80, 138, 40, kResStyleMultiLine),
                            defaultButton(kIdOk, "&Write...", 184, 185), button(kIdCancel, "Close", 241, 185)});

// Varnis: 27 offsets in three columns and three reference values; button 3 writes,
// OK and Cancel close without writing.
constexpr std::array<SpinEntry, 27> kVarnisOffsets{{
    {"Lift, bottom", 243, 244},   {"Lift, top", 260, 269},      {"Mail slot, in", 261, 268},
    {"Mail slot, out", 262, 267}, {"Switch, side A", 263, 266}, {"Switch, side B", 264, 265},
    {"Picker turn", 258, 259},    {"Drive 1", 250, 254},        {"Drive 2", 251, 255},
    {"Drive 3", 252, 256},        {"Drive 4", 253, 257},        {"Gripper", 204, 205},
    {"Magazine 1", 222, 246},     {"Magazine 2", 235, 247},     {"Magazine 3", 236, 248},
    {"Magazine 4", 245, 249},     {"Door stop", 202, 203},      {"Drive 5", 270, 271},
    {"Drive 6", 272, 273},        {"Drive 7", 274, 275},        {"Magazine 5", 218, 231},
    {"Magazine 6", 219, 232},     {"Magazine 7", 220, 233},     {"Magazine 8", 221, 234},
    {"Lift, park", 200, 201},     {"Drive 8", 276, 277},        {"Mail slot, park", 278, 279},
}};
constexpr std::array<SpinEntry, 3> kVarnisValues{{
    {"Lift home", 239, 240},
    {"Turn home", 238, 241},
    {"Gripper home", 237, 242},
}};
constexpr auto kVarnis =
    joinControls(std::array{groupBox("Position offsets", 7, 7, 342, 160)},
                 spinGrid(kVarnisOffsets, {14, 19, 62, kValueWidth, 112, kSpinRowStep, 9, kValueStyle}),
                 std::array{groupBox("Reference values", 7, 173, 342, 30)},
                 spinGrid(kVarnisValues, {14, 186, 62, kValueWidth, 112, kSpinRowStep, 1, kValueStyle}),
                 std::array{label(kRangeHint, 7, 209, 228, 24, kResStyleMultiLine), button(3, "&Write...", 243, 213),
                            button(kIdCancel, "Close", 299, 213)});

constexpr ResDialog kDialogs[] = {
    dialog(ids::kIddReferencePellora, "Reference Positions", 298, 174, kPellora),
    dialog(ids::kIddReferenceTessiva, "Reference Positions", 298, 206, kTessiva),
    dialog(ids::kIddReferenceVarnis, "Reference Positions", 356, 240, kVarnis),
};

}  // namespace

std::span<const ResDialog> referenceDialogs() { return kDialogs; }

}  // namespace tosquel
