#pragma once
// Ctrl+C (SIGINT) and SIGTERM while a function runs: the signal only marks the run as
// interrupted; the function driver then ends the function as Cancel would, so what was
// found or done so far is reported and the port is closed in order.

namespace cli {

// Installs the handlers (once, in main).
void catchInterrupt();
// True once an interrupt has arrived.
bool interrupted();
// Marks the run as interrupted, as the signal does (tests).
void markInterrupted(bool value);

}  // namespace cli
