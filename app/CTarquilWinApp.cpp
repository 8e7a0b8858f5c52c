#include "CTarquilWinApp.h"

#include "ResourceIds.h"

CTarquilWinApp::CTarquilWinApp(std::string appName) : platform::WinApp(std::move(appName)) {}

CTarquilWinApp::~CTarquilWinApp() = default;

bool CTarquilWinApp::initInstance() {
    setRegistryKey(app::kRegistryKey);
    return true;
}
