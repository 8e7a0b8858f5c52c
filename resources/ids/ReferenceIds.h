#pragma once
// Ids of the reference position dialogs, one template per model family, their controls
// and their texts. Every position offset and every reference value has an edit field and,
// beside it, a spin button; the tables list them in wire order.

#include <array>

namespace ids {

inline constexpr unsigned kIddReferencePellora = 138;
inline constexpr unsigned kIddReferenceTessiva = 147;
inline constexpr unsigned kIddReferenceVarnis = 151;

// The edit field of one entry and its spin button.
struct SpinIds {
    unsigned edit;
    unsigned spin;
};

inline constexpr std::array<SpinIds, 9> kPelloraOffsetIds{{
    {175, 180},
    {176, 181},
    {183, 182},
    {185, 184},
    {187, 186},
    {189, 188},
    {191, 190},
    {193, 192},
    {195, 194},
}};
inline constexpr std::array<SpinIds, 3> kPelloraValueIds{{{172, 177}, {173, 178}, {174, 179}}};

inline constexpr std::array<SpinIds, 11> kTessivaOffsetIds{{
    {218, 222},
    {210, 223},
    {211, 224},
    {212, 225},
    {213, 226},
    {197, 196},
    {214, 227},
    {215, 228},
    {216, 229},
    {217, 230},
    {199, 198},
}};
inline constexpr std::array<SpinIds, 3> kTessivaValueIds{{{207, 219}, {208, 220}, {209, 221}}};

inline constexpr std::array<SpinIds, 27> kVarnisOffsetIds{{
    {243, 244}, {260, 269}, {261, 268}, {262, 267}, {263, 266}, {264, 265}, {258, 259}, {250, 254}, {251, 255},
    {252, 256}, {253, 257}, {204, 205}, {222, 246}, {235, 247}, {236, 248}, {245, 249}, {202, 203}, {270, 271},
    {272, 273}, {274, 275}, {218, 231}, {219, 232}, {220, 233}, {221, 234}, {200, 201}, {276, 277}, {278, 279},
}};
inline constexpr std::array<SpinIds, 3> kVarnisValueIds{{{239, 240}, {238, 241}, {237, 242}}};

// The Varnis dialog writes with a button of its own; OK and Cancel only close it.
inline constexpr unsigned kIdcReferenceVarnisWrite = 3;

inline constexpr unsigned kIdsConfirmReferenceWrite = 31013;
inline constexpr unsigned kIdsReferenceWritten = 3;
// An entry that is not a number of its range at Write (its label, its text, the range);
// the box that stops the write (that sentence); the note of a lenient dialog that writes
// the stored offset instead (that sentence, the offset).
inline constexpr unsigned kIdsReferenceEntryRefused = 31074;
inline constexpr unsigned kIdsReferenceNothingWritten = 31075;
inline constexpr unsigned kIdsReferenceOffsetKept = 31076;
// After a write the set is read back: the same (follows string 3), or other values (the
// entries that differ).
inline constexpr unsigned kIdsReferenceReadBackSame = 31088;
inline constexpr unsigned kIdsReferenceReadBackDiffers = 31089;
// The controller's reply lacks part of the set (offsets or reference values): read again?
inline constexpr unsigned kIdsReferenceIncomplete = 31049;

}  // namespace ids
