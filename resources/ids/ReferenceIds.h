#pragma once
// Ids of the reference position dialogs, one template per model family, and their texts.

namespace ids {

inline constexpr unsigned kIddReferencePellora = 138;
inline constexpr unsigned kIddReferenceTessiva = 147;
inline constexpr unsigned kIddReferenceVarnis = 151;

inline constexpr unsigned kIdsConfirmReferenceWrite = 31013;
inline constexpr unsigned kIdsReferenceWritten = 3;

}  // namespace ids
