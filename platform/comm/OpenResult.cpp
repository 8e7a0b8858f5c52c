#include "OpenResult.h"

#include <cerrno>
#include <cstring>

#include "PortPermission.h"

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
    case EPERM: {
        const auto access = readDeviceAccess(path);
        std::string advice = access ? permissionAdvice(*access)
                                    : "the user may not open it: usually the port's group (dialout) gives access "
                                      "(sudo usermod -aG dialout $USER, then log out and in again)";
        return {OpenErrorKind::NoPermission, device + ": no permission: " + advice, {}, advice};
    }
    case ENOTTY: return {OpenErrorKind::NotSerialPort, device + " is not a serial port"};
    default: return {OpenErrorKind::Failed, "cannot open " + device + ": " + std::strerror(error)};
    }
}

}  // namespace platform::comm
