#pragma once
// The jukebox model families: the one table of what differs between them. The main frame
// keeps the family as a number (0, 1, 2) chosen from the profile's model name; the family
// decides the request form, where a reply's data begins, how many position offsets the
// reference positions hold, and which kind of controller the auto-detection reports
// for it.

#include <array>
#include <cstddef>
#include <string_view>

namespace protocol {

inline constexpr int kModelTessiva = 0;
inline constexpr int kModelPellora = 1;
inline constexpr int kModelVarnis = 2;

enum class RequestForm {
    Numeric,  // address byte, four-digit command code, payload
    Letter,   // address byte, group letter, two-digit number, payload
};

struct ModelFamily {
    int number;               // as the main frame keeps it
    std::string_view name;    // the profile's model name
    RequestForm form;         // how requests are written
    std::size_t dataIndex;    // a reply's data begins here (after the long or short header)
    std::size_t offsetCount;  // position offsets of the reference positions
    std::string_view kind;    // the controller kind the auto-detection lists for the family
};

inline constexpr std::array<ModelFamily, 3> kModelFamilies{{
    {kModelTessiva, "Tessiva", RequestForm::Numeric, 7, 11, "Irlend"},
    {kModelPellora, "Pellora", RequestForm::Letter, 4, 9, "Jostra"},
    {kModelVarnis, "Varnis", RequestForm::Numeric, 7, 27, "Halvex"},
}};

// The default model name of the profile.
inline constexpr std::string_view kDefaultModelName = "Tessiva";

// The family of a number the main frame keeps; null for any other number.
inline constexpr const ModelFamily* modelFamily(int number) {
    for (const ModelFamily& family : kModelFamilies) {
        if (family.number == number) return &family;
    }
    return nullptr;
}

// The family of a model name: exact and case-sensitive; every other text is Pellora.
inline constexpr const ModelFamily& modelFamilyNamed(std::string_view name) {
    for (const ModelFamily& family : kModelFamilies) {
        if (family.name == name) return family;
    }
    return kModelFamilies[1];
}

// The family of a controller kind the auto-detection lists; every other kind is Pellora.
inline constexpr const ModelFamily& modelFamilyOfKind(std::string_view kind) {
    for (const ModelFamily& family : kModelFamilies) {
        if (family.kind == kind) return family;
    }
    return kModelFamilies[1];
}

// True when `name` is one of the model names.
inline constexpr bool isModelName(std::string_view name) {
    for (const ModelFamily& family : kModelFamilies) {
        if (family.name == name) return true;
    }
    return false;
}

// Only the Pellora family speaks the letter form; any other number the numeric form.
inline constexpr RequestForm requestFormFor(int modelFamily) {
    const ModelFamily* family = protocol::modelFamily(modelFamily);
    return family != nullptr ? family->form : RequestForm::Numeric;
}

// Where a reply's data begins for the family; any other number reads as Tessiva.
// (A search by number: a pointer compared in a constant expression is refused by gcc in
// the sanitizer builds.)
inline constexpr std::size_t replyDataIndexFor(int modelFamily) {
    for (const ModelFamily& family : kModelFamilies) {
        if (family.number == modelFamily) return family.dataIndex;
    }
    return kModelFamilies[0].dataIndex;
}

static_assert(modelFamily(kModelPellora)->name == "Pellora" && modelFamilyNamed("Varnis").number == kModelVarnis);

}  // namespace protocol
