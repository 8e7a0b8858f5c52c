#pragma once
// The application base of the tool: keeps its settings under the registry key
// "Tarquil Jukebox".

#include <string>

#include "platform/WinApp.h"

class CTarquilWinApp : public platform::WinApp {
public:
    explicit CTarquilWinApp(std::string appName);
    ~CTarquilWinApp() override;
    bool initInstance() override;

    // The key the settings are kept under (the profile's folder, see Profile::defaultLocation).
    static const char* registryKey();
};
