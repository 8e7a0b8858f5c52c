/*
 * Keeps one process-wide listener and forwards each function window's status changes to it; with
 * no listener installed, the reports are dropped.
 */
#include "FunctionStatus.h"

namespace functions {
namespace {

FunctionListener g_listener;

}  // namespace

// Replaces any listener installed before.
void setFunctionListener(FunctionListener listener) { g_listener = std::move(listener); }

void reportFunctionStatus(platform::Window& function, FunctionStatus status) {
    if (g_listener) g_listener(function, status);
}

}  // namespace functions
