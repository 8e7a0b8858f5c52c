#pragma once
// How a download ends the wait for its device's first greeting, which it cannot know will
// ever come: after the wait the safety settings give (functions/SafetySettings.h), or at
// once when the technician presses Cancel in the wait window. Nothing has been sent to
// the device's boot loader then, so its firmware is unchanged.

#include "functions/Dialogue.h"

namespace download {

// The notice after the wait ran out.
functions::Notice greetingTimedOutNotice(unsigned captionId);
// The notice after Cancel in the wait window.
functions::Notice greetingCancelledNotice(unsigned captionId);

// The timer id of the wait, one for every download window.
inline constexpr unsigned kGreetingTimer = 0x6772;

}  // namespace download
