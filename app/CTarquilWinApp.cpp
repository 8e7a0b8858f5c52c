#include "CTarquilWinApp.h"

namespace {
// The key under which the profile keeps the program's settings.
constexpr const char* kRegistryKey = "Tarquil Jukebox";
}  // namespace

CTarquilWinApp::CTarquilWinApp(std::string appName) : platform::WinApp(std::move(appName)) {}

CTarquilWinApp::~CTarquilWinApp() = default;

const char* CTarquilWinApp::registryKey() { return kRegistryKey; }

bool CTarquilWinApp::initInstance() {
    setRegistryKey(kRegistryKey);
    return true;
}
