/*
 * Runs a function the way a user would. run gives the frame's command, then spins a modal loop
 * while the idle handler watch inspects the open dialogs. Anything that acts on a dialog is queued
 * as a backend step, not run inside watch, and looks the window up again by handle when it runs.
 * The constructor installs a listener that queues the whenSettled action whenever a function's
 * dialogue comes to rest. The destructor replaces that listener with an empty one.
 */
#include "FunctionDriver.h"

#include "BoxPolicy.h"
#include "Console.h"
#include "ExitCodes.h"
#include "Interrupt.h"
#include "app/CMainFrame.h"
#include "functions/FunctionStatus.h"
#include "functions/FunctionWindow.h"
#include "platform/Application.h"
#include "platform/Dialog.h"
#include "platform/HeadlessBackend.h"
#include "protocol/LineMessages.h"

namespace cli {
namespace {

// The dialogs open now, the newest (innermost) last.
std::vector<platform::Dialog*> openDialogs() {
    std::vector<platform::Dialog*> dialogs;
    for (platform::Window* window : platform::Application::current().topLevelWindows()) {
        auto* dialog = dynamic_cast<platform::Dialog*>(window);
        // Windows that are listed but already ended, or no longer exist, are left out.
        if (dialog != nullptr && dialog->exists() && !dialog->isEnded()) dialogs.push_back(dialog);
    }
    return dialogs;
}

// The modeless function window running under the frame, or null.
functions::FunctionWindow* modelessFunction(const CMainFrame& frame) {
    for (platform::Handle child : frame.children()) {
        // The first child of the frame that is a FunctionWindow counts as the running modeless
        // function.
        if (auto* function = dynamic_cast<functions::FunctionWindow*>(platform::Application::current().find(child))) {
            return function;
        }
    }
    return nullptr;
}

bool modelessFunctionRuns(const CMainFrame& frame) { return modelessFunction(frame) != nullptr; }

}  // namespace

FunctionDriver::FunctionDriver(CommandContext& context) : context_(context) {
    functions::setFunctionListener([this](platform::Window& function, functions::FunctionStatus status) {
        // Other statuses are ignored, as is a Settled status when no whenSettled action was given.
        if (status != functions::FunctionStatus::Settled || !settledAction_) return;
        // The user acts once the loop is idle, on the window if it is still there.
        const platform::Handle handle = function.handle();
        // Only the handle is captured. If the window is gone by the time the step runs, find
        // returns null and the action is skipped.
        context_.backend.addStep([this, handle] {
            if (platform::Window* window = platform::Application::current().find(handle)) settledAction_(*window);
        });
    });
}

FunctionDriver::~FunctionDriver() { functions::setFunctionListener({}); }

void FunctionDriver::whenOpen(unsigned templateId, std::function<void(platform::Dialog&)> act) {
    openActions_.push_back({templateId, std::move(act)});
}

void FunctionDriver::whenSettled(std::function<void(platform::Window&)> act) { settledAction_ = std::move(act); }

void FunctionDriver::whileOpen(unsigned templateId, std::function<void(platform::Dialog&)> look) {
    looks_.emplace_back(templateId, std::move(look));
}

int FunctionDriver::run(unsigned commandId) {
    platform::Application& app = platform::Application::current();
    // The handler is added before the command is given so the first dialogs are seen, and it is
    // removed even when the command could not be given.
    const int idle = app.addIdleHandler([this] { watch(); });
    const bool given = context_.frame.userCommand(commandId);
    // For a modal function, userCommand returns only after it has ended. The loop then continues
    // only while a modeless function window remains under the frame.
    if (given) app.runModalLoop([this] { return !modelessFunctionRuns(context_.frame); });
    app.removeIdleHandler(idle);
    if (!given) {
        context_.console.printError("zolvane-cli: the function cannot be started now");
        return kExitFailure;
    }
    // An interrupt is reported ahead of any error box, with kExitInterrupted.
    if (interrupted()) {
        context_.console.printError("zolvane-cli: interrupted; the function was cancelled");
        return kExitInterrupted;
    }
    return context_.policy.failed() ? context_.policy.failureStatus() : kExitOk;
}

// Idle handler: the user's next action, or, after an error box or an interrupt, closing
// what is open.
void FunctionDriver::watch() {
    for (platform::Dialog* dialog : openDialogs()) {
        for (const auto& [templateId, look] : looks_) {
            // Looks run on every idle pass for each open dialog of their template, so they see
            // results as they grow.
            if (dialog->templateId() == templateId) look(*dialog);
        }
    }
    if (context_.policy.failed() || interrupted()) {
        // A modeless function still running (one that waits for its device without a
        // time-out) ends as its own close does; its windows go with it.
        if (functions::FunctionWindow* function = modelessFunction(context_.frame)) {
            // closedFunction_ remembers the window already told to close, so later idle passes do
            // not post WM_CLOSE_FUNCTION to it again.
            if (function->handle() != closedFunction_) {
                closedFunction_ = function->handle();
                platform::postMessage(closedFunction_, protocol::WM_CLOSE_FUNCTION);
            }
            return;
        }
        // closing_ keeps at most one close step queued. closeInnermostDialog clears it, so the
        // next idle pass queues the next close, ending dialogs one at a time, innermost first.
        if (!closing_ && !openDialogs().empty()) {
            closing_ = true;
            context_.backend.addStep([this] { closeInnermostDialog(); });
        }
        return;
    }
    for (OpenAction& action : openActions_) {
        // Each action fires at most once, and at most one action is queued per idle pass because
        // of the return below.
        if (action.done) continue;
        for (platform::Dialog* dialog : openDialogs()) {
            if (dialog->templateId() != action.templateId) continue;
            action.done = true;
            const platform::Handle handle = dialog->handle();
            // If the dialog has closed before the step runs, the action is skipped but stays
            // marked done.
            context_.backend.addStep([&action, handle] {
                if (auto* open = dynamic_cast<platform::Dialog*>(platform::Application::current().find(handle))) {
                    action.act(*open);
                }
            });
            return;
        }
    }
}

void FunctionDriver::closeInnermostDialog() {
    closing_ = false;
    const auto dialogs = openDialogs();
    // Escape on the newest dialog ends it as Cancel would.
    if (!dialogs.empty()) dialogs.back()->userPressEscape();
}

}  // namespace cli
