/*
 * Maps the errno of a failed open of a device path to an OpenErrorKind and a message a technician
 * can act on, grouping related codes under one kind.
 */
#include "OpenResult.h"

#include <cerrno>
#include <cstring>

#include "PermissionAdvice.h"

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
        // The advice is empty when the device cannot be stat'ed, and then the generic group hint
        // below is used.
        std::string advice = noPermissionAdviceFor(path);
        if (advice.empty()) advice = "root and the members of the device's group (usually dialout) may open it";
        return {OpenErrorKind::NoPermission, device + ": no permission: " + advice};
    }
    case ENOTTY: return {OpenErrorKind::NotSerialPort, device + " is not a serial port"};
    // Any other code keeps the system's own text from strerror.
    default: return {OpenErrorKind::Failed, "cannot open " + device + ": " + std::strerror(error)};
    }
}

}  // namespace platform::comm
