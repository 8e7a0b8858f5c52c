/*
 * Binds each model family's reference dialog to its fixed settings. Three constant variants carry
 * the dialog template, the model number, the offset and value controls, the control that writes,
 * how strictly an offset text is read, and an edit limit. Compile-time checks tie each variant's
 * count of offset controls to the model family's offset count. The three dialog classes differ
 * only in the variant they pass to ReferenceDialog, and makeReferenceDialog picks one from a model
 * family number.
 */
#include "CReference.h"

#include "platform/Messages.h"
#include "protocol/ModelFamily.h"

namespace {

using functions::OffsetReading;
using functions::ReferenceVariant;

// The text "-128" takes four characters, so this limit holds the lowest offset with its sign.
constexpr std::size_t kOffsetEditLimit = 4;  // "-128"

// Pellora reads offsets strictly and writes with OK.
constexpr ReferenceVariant kPellora{ids::kIddReferencePellora,
                                    protocol::kModelPellora,
                                    ids::kPelloraOffsetIds,
                                    ids::kPelloraValueIds,
                                    platform::IDOK,
                                    OffsetReading::Strict,
                                    kOffsetEditLimit,
                                    "0"};
// Tessiva also writes with OK but reads offsets leniently.
constexpr ReferenceVariant kTessiva{ids::kIddReferenceTessiva,
                                    protocol::kModelTessiva,
                                    ids::kTessivaOffsetIds,
                                    ids::kTessivaValueIds,
                                    platform::IDOK,
                                    OffsetReading::Lenient,
                                    kOffsetEditLimit,
                                    ""};
// Varnis writes through its own button and has an edit limit of 0 where the other two use
// kOffsetEditLimit.
constexpr ReferenceVariant kVarnis{ids::kIddReferenceVarnis,
                                   protocol::kModelVarnis,
                                   ids::kVarnisOffsetIds,
                                   ids::kVarnisValueIds,
                                   ids::kIdcReferenceVarnisWrite,
                                   OffsetReading::Lenient,
                                   0,
                                   ""};

// Fails the build when a control list and the family's offsetCount disagree, so no dialog can show
// more or fewer offsets than the protocol sends; modelFamily() must be usable at compile time for
// these checks.
static_assert(ids::kPelloraOffsetIds.size() == protocol::modelFamily(protocol::kModelPellora)->offsetCount);
static_assert(ids::kTessivaOffsetIds.size() == protocol::modelFamily(protocol::kModelTessiva)->offsetCount);
static_assert(ids::kVarnisOffsetIds.size() == protocol::modelFamily(protocol::kModelVarnis)->offsetCount);

}  // namespace

CReference::CReference(std::uint8_t deviceAddress, platform::Handle parent)
    : functions::ReferenceDialog(deviceAddress, kPellora, parent) {}

CReferenceTessiva::CReferenceTessiva(std::uint8_t deviceAddress, platform::Handle parent)
    : functions::ReferenceDialog(deviceAddress, kTessiva, parent) {}

CReferenceVarnis::CReferenceVarnis(std::uint8_t deviceAddress, platform::Handle parent)
    : functions::ReferenceDialog(deviceAddress, kVarnis, parent) {}

namespace functions {

// The dialogs made here take the default parent 0.
std::unique_ptr<ReferenceDialog> makeReferenceDialog(std::uint8_t deviceAddress, int modelFamily) {
    switch (modelFamily) {
    case protocol::kModelTessiva: return std::make_unique<CReferenceTessiva>(deviceAddress);
    case protocol::kModelVarnis: return std::make_unique<CReferenceVarnis>(deviceAddress);
    // Pellora's own number and every unknown number both land here.
    default: return std::make_unique<CReference>(deviceAddress);
    }
}

}  // namespace functions
