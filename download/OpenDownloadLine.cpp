#include "OpenDownloadLine.h"

#include "Download_V24.h"
#include "PV_V24.h"
#include "protocol/OpenControllerLine.h"

namespace download {
namespace {

template <class Line>
Line* openLine(platform::Handle owner, const DownloadLineSetup& setup) {
    auto* line = new Line;
    if (!line->Create(owner)) {
        delete line;
        return nullptr;
    }
    line->SetTimeout(setup.timeout);
    line->SetNotifyWindow(owner);
    line->SetTraceWindow(protocol::traceWindow());
    line->SetTrigger(setup.trigger);
    return line;
}

}  // namespace

Download_V24* openDownloadLine(platform::Handle owner, const DownloadLineSetup& setup) {
    return openLine<Download_V24>(owner, setup);
}

PV_V24* openPvLine(platform::Handle owner, const DownloadLineSetup& setup) { return openLine<PV_V24>(owner, setup); }

}  // namespace download
