#pragma once
// Window messages between the lines, the function windows and the progress dialog,
// and the line error codes carried in wParam of WM_LINE_ERROR.

#include "platform/Messages.h"

namespace protocol {

// Base of the application's own message numbers.
inline constexpr unsigned kWmUser = platform::kWmUser;

// Controller line -> owner, posted; lParam: the line's frame buffer with a valid reply.
inline constexpr unsigned WM_LINE_FRAME = kWmUser + 100;
// Controller line -> owner, sent; wParam: LineError; lParam: frame buffer (codes 1, 2) or 0.
inline constexpr unsigned WM_LINE_ERROR = kWmUser + 101;
// Function window -> progress dialog, sent; lParam: bytes transferred.
inline constexpr unsigned WM_TRANSFER_PROGRESS = kWmUser + 102;
// Controller line -> owner, posted; lParam: reply bytes received before the latest chunk.
inline constexpr unsigned WM_LINE_PROGRESS = kWmUser + 103;
// Download lines -> owner, sent, when the awaited trigger text has arrived.
inline constexpr unsigned WM_LINE_TRIGGER = kWmUser + 104;
// Function window -> itself, posted; the handler destroys the window.
inline constexpr unsigned WM_CLOSE_FUNCTION = kWmUser + 105;
// Any line -> owner, posted once, when the line's port has gone (adapter unplugged,
// device closed): nothing more comes from the line and no time-out follows. lParam: the
// line's port (serial::V24*), which lives as long as the owner's window.
inline constexpr unsigned WM_LINE_LOST = kWmUser + 106;

enum class LineError : unsigned {
    None = 0,
    Checksum = 1,  // checksum characters do not match the frame
    Status = 2,    // status characters are not "00"
    Timeout = 3,   // no reply within the reply timeout
};

}  // namespace protocol
