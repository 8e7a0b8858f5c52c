#pragma once
// What the downloads tell the technician when they end early. The wait for the device's
// first greeting, which may never come, ends after the wait the safety settings give
// (functions/SafetySettings.h) or at once when the technician presses Cancel in the wait
// window; nothing has been sent to the boot loader then, so the firmware is unchanged.
// An image file that cannot be sent (not a regular file, not text) is named with why.

#include <cstdint>
#include <string>

#include "functions/Dialogue.h"

namespace download {

// The notice after the wait ran out.
functions::Notice greetingTimedOutNotice(unsigned captionId);
// The notice after Cancel in the wait window.
functions::Notice greetingCancelledNotice(unsigned captionId);
// The notice after Cancel between two lines: image 1 or 2, bytes of it sent, its length.
functions::Notice stoppedBetweenLinesNotice(int image, std::int32_t sent, std::int32_t length, unsigned captionId);
// The notice for an image file that was chosen but cannot be sent (`reason` names it).
functions::Notice imageRefusedNotice(const std::string& reason, unsigned captionId);

// The timer id of the wait, one for every download window.
inline constexpr unsigned kGreetingTimer = 0x6772;

}  // namespace download
