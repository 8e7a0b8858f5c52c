/*
 * Reads the safety settings from the application's profile; when no application is current, each
 * one falls back to its default.
 */
#include "SafetySettings.h"

#include "platform/WinApp.h"

namespace functions {
namespace {

int setting(const char* key, int fallback) {
    platform::WinApp* app = platform::WinApp::current();
    return app != nullptr ? app->getProfileInt(kSafetySection, key, fallback) : fallback;
}

}  // namespace

std::chrono::seconds greetingWait() {
    const int seconds = setting(kGreetingWaitKey, static_cast<int>(kDefaultGreetingWait.count()));
    // A zero or negative value, e.g. 0, falls back to 180 seconds.
    return seconds > 0 ? std::chrono::seconds(seconds) : kDefaultGreetingWait;
}

// Any nonzero value, including the default 1 used for a missing key, turns the step on.
bool backupBeforeFramLoad() { return setting(kBackupBeforeLoadKey, 1) != 0; }

bool verifyAfterFramLoad() { return setting(kVerifyAfterLoadKey, 1) != 0; }

}  // namespace functions
