#include "OpenControllerLine.h"

#include "JB_V24.h"

namespace protocol {
namespace {

serial::TraceSink* g_traceWindow = nullptr;

}  // namespace

JB_V24* openControllerLine(platform::Handle owner, const LineSetup& setup) {
    auto* line = new JB_V24;
    g_currentLine = line;
    if (!line->Create(owner)) {
        delete line;
        g_currentLine = nullptr;
        return nullptr;
    }
    line->SetTimeout(setup.timeoutTicks);
    line->SetNotifyWindow(owner);
    line->SetProgressStep(setup.progressStep);
    line->SetTraceWindow(setup.traced ? g_traceWindow : nullptr);
    return line;
}

void setTraceWindow(serial::TraceSink* traceWindow) { g_traceWindow = traceWindow; }

serial::TraceSink* traceWindow() { return g_traceWindow; }

}  // namespace protocol
