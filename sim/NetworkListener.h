#pragma once
// Serves a simulated line on the network, for `jukebox-sim --listen`: listens on
// rfc2217://HOST:PORT (RFC 2217: the devices see the client's DTR, RTS and flow control)
// or tcp://HOST:PORT (raw bytes), port 0 for any free port. One client at a time: while
// one is served, another that connects is told so in one line and closed. A client that
// leaves (or whose connection breaks) frees the line for the next; the devices keep
// their state in between, as a jukebox does when its cable is moved.
//
// The listener has one thread of its own; each client is served by a LineServer.

#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "platform/Result.h"
#include "platform/comm/NetworkPortName.h"
#include "sim/LineServer.h"
#include "sim/SimulatedLine.h"

namespace sim {

class NetworkListener {
public:
    using Log = std::function<void(const std::string&)>;

    // Starts listening on `name`; the listener, or why not.
    static platform::Result<std::unique_ptr<NetworkListener>> open(const std::string& name, SimulatedLine& line,
                                                                   LineServer::Trace trace = {}, Log log = {});
    ~NetworkListener();
    NetworkListener(const NetworkListener&) = delete;
    NetworkListener& operator=(const NetworkListener&) = delete;

    // The name clients connect to, with the port actually bound ("rfc2217://127.0.0.1:40123").
    const std::string& boundName() const { return boundName_; }

private:
    NetworkListener(int listenFd, int wakeFd, platform::comm::NetworkPortName::Kind kind, std::string boundName,
                    SimulatedLine& line, LineServer::Trace trace, Log log);
    void run();
    void serve(int clientFd);
    void turnAway(int clientFd);

    const int listenFd_;
    const int wakeFd_;
    const platform::comm::NetworkPortName::Kind kind_;
    const std::string boundName_;
    SimulatedLine& line_;
    LineServer::Trace trace_;
    Log log_;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

}  // namespace sim
