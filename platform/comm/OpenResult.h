#pragma once
// The outcome of opening a port: the port, or why it could not be opened in words a
// technician can act on.

#include <memory>
#include <string>

#include "CommPort.h"

namespace platform::comm {

enum class OpenErrorKind {
    DoesNotExist,   // no such device (adapter not plugged in, wrong path)
    InUse,          // another program or another line holds the port
    NoPermission,   // the user may not open the device
    NotSerialPort,  // the path names something that is not a terminal device
    UnknownName,    // neither a device path nor a registered scheme name
    Failed,         // any other failure; the message carries the system's text
};

struct OpenError {
    OpenErrorKind kind = OpenErrorKind::Failed;
    std::string message;
};

struct OpenResult {
    std::unique_ptr<CommPort> port;  // set on success
    OpenError error;                 // why, when port is null

    explicit operator bool() const { return port != nullptr; }

    static OpenResult success(std::unique_ptr<CommPort> opened) { return {std::move(opened), {}}; }
    static OpenResult failure(OpenErrorKind kind, std::string message) { return {nullptr, {kind, std::move(message)}}; }
};

// The open error for a failed open(2) of a device path, by errno.
OpenError openErrorForErrno(const std::string& path, int error);

}  // namespace platform::comm
