/*
 * Looks up the PV monitor's texts in the program's profile under the PV section. Each text has a
 * value name and a built-in fallback that is used when the profile lacks it. When no application
 * object exists, the fallback is returned directly.
 */
#include "PvMonitorTexts.h"

#include "platform/ResourceModule.h"
#include "platform/WinApp.h"
#include "resources/ids/ProfileIds.h"

namespace download {
namespace {

struct ProfileValue {
    unsigned valueId;
    const char* fallback;
};

ProfileValue profileValue(PvText text) {
    switch (text) {
    case PvText::Start: return {ids::kIdsValuePvTrigger, "\x80"};
    case PvText::Mode: return {ids::kIdsValuePvMode, "Mode! ***"};
    case PvText::Prompt: return {ids::kIdsValuePvPrompt, "PV>"};
    case PvText::HexAddress: return {ids::kIdsValuePvHexAddress, "HEX ADDR=0000"};
    case PvText::ChecksumPassed: return {ids::kIdsValuePvChecksum, "Checksum test PASSED."};
    }
    // An unlisted value gets id 0 and an empty fallback.
    return {0, ""};
}

}  // namespace

std::string pvMonitorText(PvText text) {
    const ProfileValue value = profileValue(text);
    platform::WinApp* app = platform::WinApp::current();
    // With no application object there is no profile to read, so the built-in text is returned.
    if (app == nullptr) return value.fallback;
    return app->getProfileString(platform::loadString(ids::kIdsSectionPv), platform::loadString(value.valueId),
                                 value.fallback);
}

}  // namespace download
