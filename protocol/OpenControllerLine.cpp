#include "OpenControllerLine.h"

#include "JB_V24.h"

namespace protocol {
namespace {

TraceSink* g_traceWindow = nullptr;

}  // namespace

JB_V24* openControllerLine(platform::Handle owner, const LineSetup& setup) {
    auto* line = new JB_V24;
    if (!line->Create(owner)) {
        delete line;
        return nullptr;
    }
    line->SetTimeout(setup.timeout);
    line->SetNotifyWindow(owner);
    line->SetProgressStep(setup.progressStep);
    line->SetTraceWindow(setup.traced ? g_traceWindow : nullptr);
    return line;
}

void setTraceWindow(TraceSink* traceWindow) { g_traceWindow = traceWindow; }

TraceSink* traceWindow() { return g_traceWindow; }

}  // namespace protocol
