#pragma once
// Ids of what the diagnostic and maintenance functions share: the error box every
// function window shows when the controller line fails, and the confirmation caption.

namespace ids {

// Error box: caption, and the text by line error (checksum, status with its two
// characters, no reply in time).
inline constexpr unsigned kIdsLineFailureCaption = 32231;
inline constexpr unsigned kIdsLineFailureChecksum = 32232;
inline constexpr unsigned kIdsLineFailureStatus = 32233;
inline constexpr unsigned kIdsLineFailureTimeout = 32234;
// A refusal whose reply is written in the other request form than the model's: the form
// of the reply, the model's name, the form of its requests.
inline constexpr unsigned kIdsLineFailureWrongForm = 32235;

// Caption of the questions a function asks before it changes the controller.
inline constexpr unsigned kIdsConfirmCaption = 31016;

}  // namespace ids
