#pragma once
// jukebox-sim --listen: serves the devices of the command line on the network until one
// of the signals in `stopSignals` (blocked by the caller) arrives; the exit status.

#include <signal.h>

#include "sim/LineServer.h"
#include "sim/SimCommandLine.h"

namespace sim {

int serveOnNetwork(SimCommandLine& commandLine, const sigset_t& stopSignals, LineServer::Trace trace);

}  // namespace sim
