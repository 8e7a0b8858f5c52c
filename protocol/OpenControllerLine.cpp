#include "OpenControllerLine.h"

#include "JB_V24.h"

namespace protocol {
namespace {

serial::TraceSink* g_traceWindow = nullptr;

}  // namespace

JB_V24* openControllerLine(platform::Handle owner, const LineSetup& setup) {
    auto* line = openLine<JB_V24>(owner, setup.timeout, setup.traced ? g_traceWindow : nullptr);
    if (line != nullptr) line->SetProgressStep(setup.progressStep);
    return line;
}

void setTraceWindow(serial::TraceSink* traceWindow) { g_traceWindow = traceWindow; }

serial::TraceSink* traceWindow() { return g_traceWindow; }

}  // namespace protocol
