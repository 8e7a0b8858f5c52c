#pragma once
// Connects a stream socket to a host and port within a time limit, trying each address
// the name resolves to (IPv6 and IPv4). The socket is non-blocking, close-on-exec, and
// sends small writes at once (no Nagle delay: a request is a few bytes that wait for
// their reply).

#include <chrono>
#include <string>

#include "OpenResult.h"
#include "platform/Result.h"

namespace platform::comm {

// The connected socket, or why not in words naming host and port ("HOST:PORT", as
// `endpoint` gives them).
platform::Result<int, OpenError> connectSocket(const std::string& host, const std::string& port,
                                               const std::string& endpoint, std::chrono::milliseconds timeout);

}  // namespace platform::comm
