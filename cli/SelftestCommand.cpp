/*
 * Reads the controller's self-test result for the selftest command and prints it once. runSelftest
 * registers a settled-window callback with FunctionDriver that waits for the self-test display,
 * prints its result either as label and text lines or as one JSON object, marks it shown and
 * closes the display. The exit status is the driver's status, or a failure when the driver
 * succeeded without the display ever settling.
 */
#include "SelftestCommand.h"

#include "Console.h"
#include "DialogLabels.h"
#include "ExitCodes.h"
#include "FunctionDriver.h"
#include "JsonOutput.h"
#include "functions/CSelftestDisplay.h"
#include "functions/SelftestTexts.h"
#include "resources/ids/ShellIds.h"

namespace cli {
namespace {

platform::Result<void> checkSelftest(const CommandLine& line) {
    if (!line.arguments.empty())
        return platform::failure("selftest takes no arguments (got '" + line.arguments.front() + "')");
    return {};
}

template <class Number>
Json numberOrNull(const std::optional<Number>& value) {
    return value ? Json(*value) : Json(nullptr);
}

// The record as numbers, null where the reply held no value (or a passed test has none).
std::string selftestJson(const functions::SelfTestResult& test) {
    // resultText is filled only when a result number exists, from the same text the display shows
    // for it.
    const Json json = {
        {"result", numberOrNull(test.result)},
        {"resultText", test.result ? Json(functions::selfTestResultText(*test.result)) : Json(nullptr)},
        {"value1", numberOrNull(test.value1)},
        {"value2", numberOrNull(test.value2)},
        {"count1", numberOrNull(test.count1)},
        {"count2", numberOrNull(test.count2)},
        {"deviation1", numberOrNull(test.deviation1)},
        {"deviation2", numberOrNull(test.deviation2)},
        {"faultCode", test.faultCode && *test.faultCode != "00" ? Json(*test.faultCode) : Json(nullptr)},
    };
    return jsonText(json);
}

int runSelftest(CommandContext& context) {
    FunctionDriver driver(context);
    bool shown = false;
    driver.whenSettled([&](platform::Window& window) {
        auto* display = dynamic_cast<CSelftestDisplay*>(&window);
        if (display == nullptr) return;
        if (context.commandLine.flag("json")) {
            context.console.printLine(selftestJson(display->result()));
        } else {
            const auto texts = functions::selfTestFieldTexts(display->result());
            const auto& controls = CSelftestDisplay::fieldControls();
            // Each label is paired with the text at the same index, so the field controls and the
            // texts must list the fields in the same order.
            for (std::size_t i = 0; i < controls.size(); ++i)
                context.console.printLine(labelOf(*display, controls[i]) + ": " + texts[i]);
        }
        shown = true;
        // Closing the display ends the function, letting driver.run return after the single print.
        display->userPressEscape();
    });
    const int status = driver.run(ids::kCmdSelfTest);
    if (status != kExitOk) return status;
    // A successful run that never showed the display is a failure, since nothing was printed.
    return shown ? kExitOk : kExitFailure;
}

}  // namespace

Command selftestCommand() {
    return {"selftest",
            "read the controller's self-test result and print its fields",
            {{"json",
              "       print the result as one JSON object of numbers (null: the reply held\n"
              "                    no value there)",
              true}},
            checkSelftest,
            runSelftest,
            Talks::ToDevice,
            "{\"result\": N|null, \"resultText\": TEXT|null, \"value1\": N|null,\n"
            " \"value2\": N|null, \"count1\": N|null, \"count2\": N|null,\n"
            " \"deviation1\": N|null, \"deviation2\": N|null, \"faultCode\": TEXT|null}"};
}

}  // namespace cli
