/*
 * Keeps the password-reset value as a string in the technician's profile, under a section and key
 * whose names come from the resource strings.
 */
#include "PasswordResetValue.h"

#include "platform/ResourceModule.h"
#include "platform/WinApp.h"
#include "protocol/ControllerRequests.h"
#include "resources/ids/ProfileIds.h"

namespace functions {

std::string passwordResetValue() {
    return platform::WinApp::current()->getProfileString(platform::loadString(ids::kIdsSectionMaintenance),
                                                         platform::loadString(ids::kIdsValuePasswordReset),
                                                         kDefaultPasswordResetValue);
}

bool setPasswordResetValue(const std::string& value) {
    // An invalid value is refused before the profile is touched; otherwise the result is whatever
    // writeProfileString reports.
    if (!protocol::isValidResetValue(value)) return false;
    return platform::WinApp::current()->writeProfileString(platform::loadString(ids::kIdsSectionMaintenance),
                                                           platform::loadString(ids::kIdsValuePasswordReset), value);
}

}  // namespace functions
