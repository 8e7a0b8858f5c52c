/*
 * Keeps the one live application object in a file-local pointer that current() returns, and runs
 * start-up, the main loop and shut-down in run(). Every profile read or write goes through
 * profile(), which opens the profile on first use. setMainWindow() also passes the window's handle
 * to the Application when one exists.
 */
#include "WinApp.h"

#include <atomic>
#include <cassert>

#include "Application.h"
#include "Window.h"

namespace platform {
namespace {
WinApp* g_app = nullptr;
}

WinApp::WinApp(std::string appName) : appName_(std::move(appName)) {
    // A second live object would quietly take over current(), and the destructor clears the
    // pointer only while it still names this object.
    assert(g_app == nullptr && "one application object at a time");
    g_app = this;
}

WinApp::~WinApp() {
    if (g_app == this) g_app = nullptr;
}

WinApp* WinApp::current() { return g_app; }

bool WinApp::onAppCommand(unsigned id) {
    // Closing goes through msg::Close like the close box, so the main window's onClose() decides;
    // the command counts as handled even without a main window.
    if (id == kCommandExit) {
        if (mainWindow_ != nullptr && mainWindow_->exists()) mainWindow_->requestClose();
        return true;
    }
    return false;
}

int WinApp::run() {
    // A failed initInstance still gets exitInstance for clean-up, but its exit code is replaced by
    // 1.
    if (!initInstance()) {
        exitInstance();
        return 1;
    }
    Application& app = Application::current();
    // Without a live main window the loop is skipped and exitInstance gives the exit code.
    if (mainWindow_ != nullptr && mainWindow_->exists()) app.run();
    return exitInstance();
}

void WinApp::setRegistryKey(const std::string& key) {
    ProfileOptions options = profileOptions_;
    options.createsFolder = !Profile::locationIsNamed();
    const std::filesystem::path file = Profile::defaultLocation(key, appName_);
    // Taken before options is moved into the profile; a note set with setProfileNote wins over the
    // options' notice.
    const auto note = profileNote_ ? profileNote_ : options.notice;
    profile_ = std::make_unique<Profile>(file, std::move(options));
    // Said once, when the profile is opened: the technician may move it to the new place.
    if (!Profile::locationIsNamed() && file == Profile::earlierLocation(key, appName_) && note) {
        note("the profile " + file.string() + " stays in use where earlier versions kept it; new profiles go to " +
             Profile::newLocation(key, appName_).string());
    }
}

Profile& WinApp::profile() {
    // With no earlier setRegistryKey call, the application name serves as the key.
    if (!profile_) setRegistryKey(appName_);
    return *profile_;
}

std::string WinApp::getProfileString(const std::string& section, const std::string& key, const std::string& fallback) {
    return profile().getString(section, key, fallback);
}

int WinApp::getProfileInt(const std::string& section, const std::string& key, int fallback) {
    return profile().getInt(section, key, fallback);
}

bool WinApp::writeProfileString(const std::string& section, const std::string& key, const std::string& value) {
    return profile().writeString(section, key, value).ok();
}

bool WinApp::writeProfileInt(const std::string& section, const std::string& key, int value) {
    return profile().writeInt(section, key, value).ok();
}

Result<void> WinApp::writeProfileStrings(const std::string& section,
                                         const std::vector<std::pair<std::string, std::string>>& values) {
    return profile().writeStrings(section, values);
}

void WinApp::setMainWindow(Window* window) {
    mainWindow_ = window;
    if (Application::exists()) Application::current().setMainWindow(window != nullptr ? window->handle() : 0);
}

}  // namespace platform
