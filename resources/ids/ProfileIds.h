#pragma once
// Ids of the strings that name the profile's sections and values. The names are stored
// in every technician's settings file, so their texts never change.

namespace ids {

// Which controller the function windows talk to.
inline constexpr unsigned kIdsSectionDevice = 31008;
inline constexpr unsigned kIdsValueDeviceText = 31009;
inline constexpr unsigned kIdsValueModelName = 31036;

// The serial port.
inline constexpr unsigned kIdsSectionInterface = 31014;
inline constexpr unsigned kIdsValuePort = 31015;
inline constexpr unsigned kIdsValueShowErrors = 31019;

// The texts that mark the stages of the PV boot monitor's dialogue.
inline constexpr unsigned kIdsSectionPv = 31210;
inline constexpr unsigned kIdsValuePvTrigger = 31211;
inline constexpr unsigned kIdsValuePvMode = 31212;
inline constexpr unsigned kIdsValuePvPrompt = 31213;
inline constexpr unsigned kIdsValuePvHexAddress = 31214;
inline constexpr unsigned kIdsValuePvChecksum = 31215;

// The value sent with the reset of the operator panel's passwords.
inline constexpr unsigned kIdsSectionMaintenance = 31042;
inline constexpr unsigned kIdsValuePasswordReset = 31043;

}  // namespace ids
