#include "OpenResult.h"

#include <cerrno>
#include <cstring>

namespace platform::comm {

OpenError openErrorForErrno(const std::string& path, int error) {
    const std::string device = "device " + path;
    switch (error) {
    case ENOENT:
    case ENXIO:
    case ENODEV: return {OpenErrorKind::DoesNotExist, device + " does not exist: is the adapter plugged in?"};
    case EBUSY:
    case EWOULDBLOCK: return {OpenErrorKind::InUse, device + " is in use by another program or line"};
    case EACCES:
    case EPERM:
        return {OpenErrorKind::NoPermission, device +
                                                 ": no permission: the user is not in the dialout group "
                                                 "(sudo usermod -aG dialout $USER, then log in again)"};
    case ENOTTY: return {OpenErrorKind::NotSerialPort, device + " is not a serial port"};
    default: return {OpenErrorKind::Failed, "cannot open " + device + ": " + std::strerror(error)};
    }
}

}  // namespace platform::comm
