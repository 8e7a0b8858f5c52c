/*
 * Runs the events command. checkEvents accepts --clear only as counters or trace. EventsRun runs
 * the frame's events command through a FunctionDriver, and atRest is called each time the event
 * display settles. With --clear, the first settle clicks the chosen button; the next settle prints
 * the reading, as JSON or as text, and closes the display. printed_ alone decides between success
 * and failure once the driver reports OK.
 */
#include "EventsCommand.h"

#include "BoxPolicy.h"
#include "Console.h"
#include "DialogLabels.h"
#include "EventsReport.h"
#include "ExitCodes.h"
#include "FunctionDriver.h"
#include "functions/CEventDisplay.h"
#include "platform/Button.h"
#include "resources/ids/EventIds.h"
#include "resources/ids/ShellIds.h"

namespace cli {
namespace {

// The display's button for the value of --clear; 0 for any other value.
unsigned clearButton(const std::string& what) {
    // The 0 returned for unknown values also serves EventsRun as "no clear pending".
    if (what == "counters") return ids::kIdcResetEventCounters;
    if (what == "trace") return ids::kIdcClearTraceBuffer;
    return 0;
}

platform::Result<void> checkEvents(const CommandLine& line) {
    if (!line.arguments.empty())
        return platform::failure("events takes no arguments (got '" + line.arguments.front() + "')");
    if (const auto clear = line.value("clear"); clear && clearButton(*clear) == 0)
        return platform::failure("--clear " + *clear +
                                 ": give counters (reset the event counters) or trace (clear the trace buffer)");
    return {};
}

// One run of the event display from the frame's command: once it has read everything
// (and, with --clear, after the confirmed command and the re-read) its data is printed
// and the display closed.
class EventsRun {
public:
    // The value was already accepted by checkEvents, so clearButton_ is never 0 here when --clear
    // is given.
    explicit EventsRun(CommandContext& context) : context_(context), driver_(context) {
        if (const auto clear = context.commandLine.value("clear")) clearButton_ = clearButton(*clear);
    }

    int run() {
        driver_.whenSettled([this](platform::Window& window) {
            if (auto* display = dynamic_cast<CEventDisplay*>(&window)) atRest(*display);
        });
        const int status = driver_.run(ids::kCmdEvents);
        if (status != kExitOk) return status;
        // For example, a display that closes without ever settling on its data gives the driver OK
        // but kExitFailure here.
        return printed_ ? kExitOk : kExitFailure;
    }

private:
    void atRest(CEventDisplay& display) {
        if (context_.policy.failed()) return;  // the driver closes the display
        // clearButton_ is zeroed before the click, so the settle after the command's re-read goes
        // on to printing instead of clicking again.
        if (clearButton_ != 0) {
            auto* button = display.item<platform::Button>(clearButton_);
            clearButton_ = 0;
            if (button == nullptr) return;
            button->userClick();
            // Declined: nothing was sent, the display rests as it was.
            if (context_.policy.failed() || button->isEnabled()) display.userPressEscape();
            return;
        }
        print(display);
        display.userPressEscape();
    }

    // The text form also takes the model family and the gate field's label from the display, so it
    // matches what the display shows.
    void print(const CEventDisplay& display) {
        if (context_.commandLine.flag("json")) {
            context_.console.printLine(eventsJson(display.reading()));
        } else {
            context_.console.printLine(
                eventsText(display.reading(), display.modelFamily(), labelOf(display, ids::kIdcGateValue)));
        }
        printed_ = true;
    }

    CommandContext& context_;
    FunctionDriver driver_;
    // The button still to click on the first settle; 0 when none is pending.
    unsigned clearButton_ = 0;
    // Set once data has been printed; it becomes the exit status when the driver itself succeeds.
    bool printed_ = false;
};

int runEvents(CommandContext& context) { return EventsRun(context).run(); }

}  // namespace

Command eventsCommand() {
    return {"events",
            "read the gate value, operation counters, trace buffer and event counters and print\n"
            "              them as the event display shows them, each code with its description",
            {{"json",
              "       print the same data as one JSON object of numbers (gateValue null:\n"
              "                    the controller's reply held none)",
              true},
             {"clear",
              "WHAT  first reset the event counters (counters) or clear the trace\n"
              "                    buffer (trace) after confirmation (--yes), then read again"}},
            checkEvents,
            runEvents,
            Talks::ToDevice,
            "{\"gateValue\": N|null,\n"
            " \"operationCounters\": [{\"id\": N, \"value\": N, \"description\": TEXT}],\n"
            " \"traceBuffer\": {\"entries\": [{\"number\": N, \"code\": N, \"payload\": [N],\n"
            "                               \"description\": TEXT}],\n"
            "                 \"trailer\": {\"code\": N, \"value\": N, \"minutes\": N,\n"
            "                             \"description\": TEXT}|null},\n"
            " \"eventCounters\": {GROUP: [{\"id\": N, \"count\": N, \"description\": TEXT}]}}\n"
            "GROUP: door, driveLoader, mailSlot, switch, picker, lift"};
}

}  // namespace cli
