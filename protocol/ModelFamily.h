#pragma once
// The jukebox model families as the main frame keeps them. The family decides the
// request form: Pellora controllers speak the letter form, all others the numeric form.

namespace protocol {

inline constexpr int kModelTessiva = 0;
inline constexpr int kModelPellora = 1;
inline constexpr int kModelVarnis = 2;

enum class RequestForm {
    Numeric,  // address byte, four-digit command code, payload
    Letter,   // address byte, group letter, two-digit number, payload
};

inline constexpr RequestForm requestFormFor(int modelFamily) {
    return modelFamily == kModelPellora ? RequestForm::Letter : RequestForm::Numeric;
}

}  // namespace protocol
