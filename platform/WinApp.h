#pragma once
// The application object of the tool: start-up and shut-down hooks, the profile under a
// registry key, the main window, and commands that no window handled.

#include <functional>
#include <memory>
#include <string>

#include "Profile.h"

namespace platform {

class Window;

class WinApp {
public:
    static constexpr unsigned kCommandExit = 57665;

    explicit WinApp(std::string appName);
    virtual ~WinApp();
    WinApp(const WinApp&) = delete;
    WinApp& operator=(const WinApp&) = delete;

    static WinApp* current();

    virtual bool initInstance() { return true; }
    virtual int exitInstance() { return 0; }
    // Commands the windows left unhandled; the exit command closes the main window.
    virtual bool onAppCommand(unsigned id);

    // Runs initInstance, then the main loop while the main window lives, then exitInstance.
    // Returns the program's exit code.
    int run();

    const std::string& appName() const { return appName_; }
    // Opens the profile under `key` (see Profile::defaultLocation) with the options given
    // before (its folder is created only for the standard location).
    void setRegistryKey(const std::string& key);
    void setProfileOptions(ProfileOptions options) { profileOptions_ = std::move(options); }
    // Told once, when the profile is opened, that it is kept where earlier versions kept it
    // (worth knowing, asks for nothing); the profile's notice when not set.
    void setProfileNote(std::function<void(const std::string& text)> note) { profileNote_ = std::move(note); }
    Profile& profile();

    std::string getProfileString(const std::string& section, const std::string& key, const std::string& fallback);
    int getProfileInt(const std::string& section, const std::string& key, int fallback);
    bool writeProfileString(const std::string& section, const std::string& key, const std::string& value);
    bool writeProfileInt(const std::string& section, const std::string& key, int value);
    // Values that belong together, stored in one change; a failure gives the reason.
    Result<void> writeProfileStrings(const std::string& section,
                                     const std::vector<std::pair<std::string, std::string>>& values);

    Window* mainWindow() const { return mainWindow_; }
    void setMainWindow(Window* window);

private:
    std::string appName_;
    std::unique_ptr<Profile> profile_;
    ProfileOptions profileOptions_;
    std::function<void(const std::string& text)> profileNote_;
    Window* mainWindow_ = nullptr;
};

}  // namespace platform
