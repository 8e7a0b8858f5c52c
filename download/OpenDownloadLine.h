#pragma once
// The one way a download window opens its line, as protocol::openControllerLine does for
// the controller line: a new line as a hidden child of the window, its port opened (the
// technician is told when it cannot be), the time-out, the window as the receiver of the
// notifications, the trace window when one is shown, and the first trigger. When the port
// cannot be opened no line is left behind.

#include <chrono>
#include <cstdint>
#include <string_view>

#include "platform/Types.h"

namespace download {

class Download_V24;
class PV_V24;

struct DownloadLineSetup {
    std::chrono::milliseconds timeout{5000};  // allowed for an answer, counted from a raw send
    std::string_view trigger;                 // the first text watched for; empty for none
};

// The download line of `owner`, open; null when the port cannot be opened.
Download_V24* openDownloadLine(platform::Handle owner, const DownloadLineSetup& setup);
// The PV line of `owner`, open; null when the port cannot be opened.
PV_V24* openPvLine(platform::Handle owner, const DownloadLineSetup& setup);

}  // namespace download
