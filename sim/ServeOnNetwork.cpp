#include "sim/ServeOnNetwork.h"

#include <iostream>

#include "sim/NetworkListener.h"
#include "sim/SimulatedLine.h"

namespace sim {

int serveOnNetwork(SimCommandLine& commandLine, const sigset_t& stopSignals, LineServer::Trace trace) {
    SimulatedLine line;
    for (auto& device : commandLine.devices) line.add(std::move(device));
    NetworkListener::Log log;
    if (commandLine.verbose) log = [](const std::string& text) { std::cerr << "jukebox-sim: " << text << "\n"; };
    auto listener = NetworkListener::open(commandLine.listen, line, std::move(trace), std::move(log));
    if (!listener) {
        std::cerr << "jukebox-sim: " << listener.error() << "\n";
        return 1;
    }
    std::cout << (*listener)->boundName() << std::endl;
    int signal = 0;
    // USR1 stands in for lines a pseudo-terminal cannot carry; on the network the client's
    // own DTR and RTS reach the devices, so it is ignored here.
    while (sigwait(&stopSignals, &signal) != 0 || signal == SIGUSR1) {
    }
    if (commandLine.verbose) std::cerr << "jukebox-sim: stopped by signal " << signal << "\n";
    return 0;
}

}  // namespace sim
