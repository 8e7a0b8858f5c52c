/*
 * Drives a modeless function window in tests. The host window lives as long as the fixture.
 * runFunction creates the function under it, lets the simulated devices answer and loops until the
 * window reports Ended. repeat reschedules a caller's check on each idle step until then. The
 * Ended flag comes from a function listener that is installed only for the duration of one run.
 */
#include "ModelessFunctionTest.h"

#include <gtest/gtest.h>

#include "functions/FunctionStatus.h"
#include "sim/ControllerDescription.h"

namespace functions::testing {

ModelessFunctionTest::ModelessFunctionTest() { host_.createWindow({}); }

ModelessFunctionTest::~ModelessFunctionTest() { host_.destroyWindow(); }

sim::ControllerDevice& ModelessFunctionTest::addDevice(const std::string& description) {
    auto parsed = sim::parseControllerDescription(description);
    EXPECT_TRUE(parsed) << parsed.error();
    // A description that fails to parse is recorded as a test failure, and a controller with a
    // default config is still added, so the reference returned stays valid.
    return line.add(std::make_unique<sim::ControllerDevice>(parsed ? *parsed : sim::ControllerConfig{}));
}

bool ModelessFunctionTest::runFunction(FunctionWindow* function, std::uint8_t deviceAddress, int modelFamily,
                                       std::function<void()> eachStep) {
    ended_ = false;
    setFunctionListener([this](platform::Window&, FunctionStatus status) {
        if (status == FunctionStatus::Ended) ended_ = true;
    });
    // If creation fails, no loop runs, but the listener is still cleared below.
    const bool created = function->Create(host_.handle(), deviceAddress, modelFamily);
    if (created) {
        runDevices();
        if (eachStep) repeat(eachStep);
        // The loop returns once the listener has seen Ended.
        app->runModalLoop([this] { return ended_; });
        stopDevices();
    }
    setFunctionListener({});
    return created;
}

void ModelessFunctionTest::repeat(const std::function<void()>& eachStep) {
    step([this, eachStep] {
        // Stops rescheduling after Ended, so eachStep never runs once the window has gone.
        if (ended_) return;
        eachStep();
        repeat(eachStep);
    });
}

std::vector<std::string> ModelessFunctionTest::boxTexts() const {
    std::vector<std::string> texts;
    for (const auto& box : shell.boxes()) texts.push_back(box.text);
    return texts;
}

}  // namespace functions::testing
