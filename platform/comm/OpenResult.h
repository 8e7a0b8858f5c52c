#pragma once
// The outcome of opening a port: the port, or why it could not be opened in words a
// technician can act on.

#include <memory>
#include <string>

#include "CommPort.h"
#include "platform/Result.h"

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
    OpenError(OpenErrorKind kindOf = OpenErrorKind::Failed, std::string messageText = {}, std::string holderText = {})
        : kind(kindOf), message(std::move(messageText)), holder(std::move(holderText)) {}

    OpenErrorKind kind;
    std::string message;
    // InUse: the programs that hold the device ("minicom (process 1234)"), when known.
    std::string holder;
};

using OpenResult = platform::Result<std::unique_ptr<CommPort>, OpenError>;

// A failed open: `return openFailure(OpenErrorKind::InUse, "...");`.
inline platform::Failure<OpenError> openFailure(OpenErrorKind kind, std::string message) {
    return platform::failure(OpenError{kind, std::move(message)});
}

// The open error for a failed open(2) of a device path, by errno.
OpenError openErrorForErrno(const std::string& path, int error);

}  // namespace platform::comm
