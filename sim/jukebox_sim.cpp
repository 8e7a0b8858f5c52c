// jukebox-sim: simulated jukebox devices on a pseudo-terminal or on the network.

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "sim/LineServer.h"
#include "sim/PacedPort.h"
#include "sim/PtyPort.h"
#include "sim/ServeOnNetwork.h"
#include "sim/SimCommandLine.h"
#include "sim/SimulatedLine.h"
#include "sim/TrafficLog.h"

namespace {

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

// Makes `link` a symbolic link to `target`. An existing symbolic link is replaced in one
// step (a new link under a temporary name renamed over it); any other file is refused.
bool makeLink(const std::string& link, const std::string& target, std::string& error) {
    struct stat existing {};
    if (::lstat(link.c_str(), &existing) == 0 && !S_ISLNK(existing.st_mode)) {
        error = link + " exists and is not a symbolic link; not replacing it";
        return false;
    }
    const std::string temporary = link + ".jukebox-sim-" + std::to_string(::getpid());
    ::unlink(temporary.c_str());
    if (::symlink(target.c_str(), temporary.c_str()) != 0) {
        error = "cannot create the link " + link + ": " + std::strerror(errno);
        return false;
    }
    if (::rename(temporary.c_str(), link.c_str()) != 0) {
        error = "cannot create the link " + link + ": " + std::strerror(errno);
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

// Removes the link only while it still points to our terminal: another simulator may
// have taken the name over since.
void removeLink(const std::string& link, const std::string& target) {
    std::vector<char> buffer(target.size() + 2);
    const ssize_t length = ::readlink(link.c_str(), buffer.data(), buffer.size());
    if (length >= 0 && std::string(buffer.data(), static_cast<std::size_t>(length)) == target) {
        ::unlink(link.c_str());
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    auto parsed = sim::parseSimCommandLine(args);
    if (!parsed) {
        std::cerr << "jukebox-sim: " << parsed.error() << "\nTry 'jukebox-sim --help'.\n";
        return kExitUsage;
    }
    sim::SimCommandLine& commandLine = *parsed;
    if (commandLine.help) {
        std::cout << sim::simUsage();
        return 0;
    }
    if (commandLine.version) {
        std::cout << "jukebox-sim " ZOLVANE_VERSION "\n";
        return 0;
    }

    // The signals are taken by sigwait below; blocked before the server thread starts,
    // so that thread inherits the mask and never takes them itself.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // USR1 stands for the tool raising DTR and dropping RTS, which a pseudo-terminal
    // cannot carry: it starts the network board's boot loader and the PV monitor.
    sigaddset(&stopSignals, SIGUSR1);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    ::signal(SIGPIPE, SIG_IGN);
    if (!commandLine.listen.empty()) {
        sim::TrafficLog traffic(std::cerr);
        auto log = [&traffic](sim::LineServer::Direction direction, std::span<const std::uint8_t> bytes) {
            traffic.add(direction, bytes);
        };
        return sim::serveOnNetwork(commandLine, stopSignals,
                                   commandLine.verbose ? sim::LineServer::Trace(log) : sim::LineServer::Trace());
    }

    auto opened = sim::PtyPort::open();
    if (!opened) {
        std::cerr << "jukebox-sim: cannot create the pseudo-terminal: " << opened.error() << "\n";
        return kExitFailure;
    }
    const std::string slavePath = opened.value()->slavePath();
    if (!commandLine.link.empty()) {
        std::string error;
        if (!makeLink(commandLine.link, slavePath, error)) {
            std::cerr << "jukebox-sim: " << error << "\n";
            return kExitFailure;
        }
    }

    sim::SimulatedLine line;
    for (auto& device : commandLine.devices) {
        line.add(std::move(device));
    }
    const bool paced = commandLine.baud != 0U;
    if (paced) line.setDefaultTurnaround(sim::kPacedTurnaround);
    sim::PacedPort port(*opened.value(), sim::lineCharacterTime(*opened.value(), commandLine.baud));
    sim::TrafficLog traffic(std::cerr);
    unsigned violationsLogged = 0;
    auto logWithViolations = [&](sim::LineServer::Direction direction, std::span<const std::uint8_t> bytes) {
        traffic.add(direction, bytes);
        if (const unsigned counted = line.protocolViolations(); counted != violationsLogged) {
            std::cerr << "jukebox-sim: protocol violation: a line came before the answer to the one before (" << counted
                      << " so far)\n";
            violationsLogged = counted;
        }
    };
    int signal = 0;
    {
        sim::LineServer server(
            port, line, commandLine.verbose ? sim::LineServer::Trace(logWithViolations) : sim::LineServer::Trace());
        std::cout << slavePath << std::endl;
        for (;;) {
            if (sigwait(&stopSignals, &signal) != 0) continue;
            if (signal != SIGUSR1) break;
            server.announceLines({.dtr = true, .rts = false});
            if (commandLine.verbose) std::cerr << "jukebox-sim: USR1: the devices see DTR high and RTS low\n";
        }
    }
    if (!commandLine.link.empty()) {
        removeLink(commandLine.link, slavePath);
    }
    if (const unsigned violations = line.protocolViolations(); violations > 0) {
        std::cerr << "jukebox-sim: " << violations
                  << " protocol violations: lines that came before the answer to the one before\n";
    }
    if (commandLine.verbose) {
        std::cerr << "jukebox-sim: stopped by signal " << signal << "\n";
    }
    return 0;
}
