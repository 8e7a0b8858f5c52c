#pragma once
// Ids of the event counters and trace buffer display.

namespace ids {

inline constexpr unsigned kIddEventDisplay = 139;
inline constexpr unsigned kIdcOperationCounters = 182;
inline constexpr unsigned kIdcTraceBuffer = 183;
inline constexpr unsigned kIdcEventsDoor = 184;
inline constexpr unsigned kIdcEventsDriveLoader = 105;
inline constexpr unsigned kIdcEventsMailSlot = 106;
inline constexpr unsigned kIdcEventsSwitch = 107;
inline constexpr unsigned kIdcEventsPicker = 108;
inline constexpr unsigned kIdcEventsLift = 109;
inline constexpr unsigned kIdcEventDescription = 186;
inline constexpr unsigned kIdcGateValue = 192;
inline constexpr unsigned kIdcResetEventCounters = 189;
inline constexpr unsigned kIdcClearTraceBuffer = 187;
inline constexpr unsigned kIdcReadAgain = 190;
inline constexpr unsigned kIdcCopyToClipboard = 236;

// Confirmations of the two buttons that change the controller.
inline constexpr unsigned kIdsConfirmResetEventCounters = 31017;
inline constexpr unsigned kIdsConfirmClearTraceBuffer = 31018;
// Shown for the gate value when the controller's reply did not hold one.
inline constexpr unsigned kIdsGateValueUnreadable = 31050;

// Descriptions: the code at position i of the display's code list is described by
// string kIdsEventDescriptionFirst + i; codes outside the list by kIdsNoDescription.
inline constexpr unsigned kIdsEventDescriptionFirst = 57800;
inline constexpr unsigned kIdsNoDescription = 57673;

}  // namespace ids
