/*
 * Opens controller lines from a setup and keeps the one trace window that newly opened lines
 * receive.
 */
#include "OpenControllerLine.h"

#include "JB_V24.h"

namespace protocol {
namespace {

TraceSink* g_traceWindow = nullptr;

}  // namespace

JB_V24* openControllerLine(platform::Handle owner, const LineSetup& setup) {
    auto* line = openLine<JB_V24>(owner, setup.timeout, setup.traced ? g_traceWindow : nullptr);
    // Only a line whose port opened gets its progress step.
    if (line != nullptr) line->SetProgressStep(setup.progressStep);
    return line;
}

void setTraceWindow(TraceSink* traceWindow) { g_traceWindow = traceWindow; }

TraceSink* traceWindow() { return g_traceWindow; }

}  // namespace protocol
