#pragma once
// Ids of the self-test display.

#include <array>

namespace ids {

inline constexpr unsigned kIddSelfTest = 146;
// The eight fields, from the result text down to the fault code.
inline constexpr unsigned kIdcSelfTestResult = 206;
inline constexpr unsigned kIdcSelfTestValue1 = 205;
inline constexpr unsigned kIdcSelfTestValue2 = 204;
inline constexpr unsigned kIdcSelfTestCount1 = 203;
inline constexpr unsigned kIdcSelfTestCount2 = 202;
inline constexpr unsigned kIdcSelfTestDeviation1 = 201;
inline constexpr unsigned kIdcSelfTestDeviation2 = 200;
inline constexpr unsigned kIdcSelfTestFaultCode = 199;
// The eight fields in the order of the reply.
inline constexpr std::array<unsigned, 8> kSelfTestFieldIds{
    kIdcSelfTestResult, kIdcSelfTestValue1,     kIdcSelfTestValue2,     kIdcSelfTestCount1,
    kIdcSelfTestCount2, kIdcSelfTestDeviation1, kIdcSelfTestDeviation2, kIdcSelfTestFaultCode,
};

// Result code R is described by string kIdsSelfTestResultFirst + R. The codes from
// kSelfTestKnownResults on share the text of the first of them, "no description".
inline constexpr unsigned kIdsSelfTestResultFirst = 57668;
inline constexpr unsigned kSelfTestKnownResults = 5;

}  // namespace ids
