#pragma once
// The fixture of the modeless function windows' tests: simulated controllers on the line
// (FunctionWindowTest) and a stand-in for the main frame that the window is created
// under and whose idle flag it sets.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "FunctionWindowTest.h"
#include "functions/FunctionHost.h"
#include "functions/FunctionWindow.h"
#include "sim/ControllerDevice.h"

namespace functions::testing {

class ModelessFunctionTest : public FunctionWindowTest {
protected:
    ModelessFunctionTest();
    ~ModelessFunctionTest() override;

    // Puts the controller of `description` on the line and returns it.
    sim::ControllerDevice& addDevice(const std::string& description);

    // Creates `function` under the host for the device at `address` and runs the loop,
    // the devices answering, until its window is gone. False when it was not created.
    // `eachStep` runs whenever the loop is idle (to watch what the window shows).
    bool runFunction(FunctionWindow* function, std::uint8_t deviceAddress, int modelFamily,
                     std::function<void()> eachStep = {});

    // The idle flags the function window set on the host, in order.
    const std::vector<int>& idleFlags() const { return host_.idleFlags; }
    std::vector<std::string> boxTexts() const;

private:
    class Host : public platform::Window, public FunctionHost {
    public:
        void SetIdle(int flag) override { idleFlags.push_back(flag); }
        std::vector<int> idleFlags;
    };

    void repeat(const std::function<void()>& eachStep);

    Host host_;
    bool ended_ = false;
};

}  // namespace functions::testing
