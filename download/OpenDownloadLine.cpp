/*
 * Opens a download or PV line through the shared controller-line opener.
 */
#include "OpenDownloadLine.h"

#include "Download_V24.h"
#include "PV_V24.h"
#include "protocol/OpenControllerLine.h"

namespace download {
namespace {

template <class Line>
Line* openWithTrigger(platform::Handle owner, const DownloadLineSetup& setup) {
    auto* line = protocol::openLine<Line>(owner, setup.timeout, protocol::traceWindow());
    // The trigger is set only on a line that opened; a null result passes straight back.
    if (line != nullptr) line->SetTrigger(setup.trigger);
    return line;
}

}  // namespace

Download_V24* openDownloadLine(platform::Handle owner, const DownloadLineSetup& setup) {
    return openWithTrigger<Download_V24>(owner, setup);
}

PV_V24* openPvLine(platform::Handle owner, const DownloadLineSetup& setup) {
    return openWithTrigger<PV_V24>(owner, setup);
}

}  // namespace download
