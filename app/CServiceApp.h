#pragma once
// The service tool's application object: loads the language resource module, sets up the
// profile and the shared drawing objects, creates the main frame, and shows the about box.

#include <memory>
#include <string>

#include "CTarquilWinApp.h"
#include "resources/ids/ShellIds.h"

#include "platform/ResourceModule.h"

class CMainFrame;

class CServiceApp : public CTarquilWinApp {
public:
    // The module's file name is fixed for the program; tests may name another.
    explicit CServiceApp(std::string moduleName = ids::kResourceModuleName);
    ~CServiceApp() override;

    bool initInstance() override;
    int exitInstance() override;
    bool onAppCommand(unsigned id) override;

    CMainFrame* mainFrame() const;

private:
    std::string moduleName_;
    std::unique_ptr<platform::ResourceModule> m_hResourceModule;
    std::unique_ptr<CMainFrame> frame_;
};
