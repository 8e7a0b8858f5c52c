#pragma once
// A headless start of the service tool with the program's resource module.

#include "app/CMainFrame.h"
#include "app/CServiceApp.h"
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

    std::unique_ptr<CServiceApp> serviceApp;
    CMainFrame* frame = nullptr;
};

}  // namespace app::testing
