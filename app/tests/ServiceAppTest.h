#pragma once
// A headless start of the service tool with the program's resource module.

#include "app/CMainFrame.h"
#include "app/CServiceApp.h"
#include "resources/ids/ProfileIds.h"
#include "resources/ids/ShellIds.h"
#include "platform/Dialog.h"
#include "platform/testing/HeadlessAppTest.h"

namespace app::testing {

class ServiceAppTest : public platform::testing::HeadlessAppTest {
protected:
    // Starts the application (InitInstance); the test fails when it does not start.
    void start() {
        serviceApp = std::make_unique<CServiceApp>();
        ASSERT_TRUE(serviceApp->initInstance());
        frame = serviceApp->mainFrame();
        ASSERT_NE(frame, nullptr);
        pump();
    }
    void TearDown() override {
        if (serviceApp) serviceApp->exitInstance();
        serviceApp.reset();
    }

    // The dialog that runs on top of the frame (the newest top-level dialog), or null.
    platform::Dialog* topDialog() const {
        platform::Dialog* top = nullptr;
        for (platform::Window* w : app->topLevelWindows()) {
            if (auto* dialog = dynamic_cast<platform::Dialog*>(w)) top = dialog;
        }
        return top;
    }

    std::unique_ptr<CServiceApp> serviceApp;
    CMainFrame* frame = nullptr;
};

}  // namespace app::testing
