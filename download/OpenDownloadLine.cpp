#include "OpenDownloadLine.h"

#include "Download_V24.h"
#include "PV_V24.h"
#include "protocol/OpenControllerLine.h"

namespace download {
namespace {

template <class Line>
Line* openLine(Line*& current, platform::Handle owner, const DownloadLineSetup& setup) {
    auto* line = new Line;
    current = line;
    if (!line->Create(owner)) {
        delete line;
        current = nullptr;
        return nullptr;
    }
    line->SetTimeout(setup.timeoutTicks);
    line->SetNotifyWindow(owner);
    line->SetTraceWindow(protocol::traceWindow());
    line->SetTrigger(setup.trigger);
    return line;
}

}  // namespace

Download_V24* openDownloadLine(platform::Handle owner, const DownloadLineSetup& setup) {
    return openLine(g_currentDownloadLine, owner, setup);
}

PV_V24* openPvLine(platform::Handle owner, const DownloadLineSetup& setup) {
    return openLine(g_currentPvLine, owner, setup);
}

}  // namespace download
