#include "DetectCommand.h"

#include "BoxPolicy.h"
#include "Console.h"
#include "ExitCodes.h"
#include "app/CMainFrame.h"
#include "app/CParam.h"
#include "functions/CAutodetect.h"
#include "app/ResourceIds.h"
#include "platform/Application.h"
#include "platform/Button.h"
#include "platform/Dialog.h"
#include "platform/HeadlessBackend.h"
#include "platform/ListBox.h"
#include "platform/ResourceModule.h"
#include "platform/WinApp.h"

namespace cli {
namespace {

platform::Dialog* openDialog(unsigned templateId) {
    for (platform::Window* window : platform::Application::current().topLevelWindows()) {
        auto* dialog = dynamic_cast<platform::Dialog*>(window);
        if (dialog != nullptr && dialog->templateId() == templateId && dialog->exists()) return dialog;
    }
    return nullptr;
}

std::string checkDetect(const CommandLine& line) {
    if (!line.arguments.empty()) return "detect takes no arguments (got '" + line.arguments.front() + "')";
    if (const auto save = line.value("save")) {
        const bool number = save->size() <= 2 && save->find_first_not_of("0123456789") == std::string::npos;
        if (!number || std::stoi(*save) < 1)
            return "--save " + *save + ": give the number of a listed entry, 1 for the first";
    }
    return {};
}

// One run of the scan, through the parameter dialog as the technician opens it: the
// frame's parameter command, the auto-detect button, and, once the status line says the
// scan is over, the entries are printed and the dialogs confirmed or cancelled. The loops
// wait for the line's replies and time-outs; the run acts only when they go idle.
class DetectRun {
public:
    explicit DetectRun(CommandContext& context)
        : context_(context), finishedText_(platform::loadString(CAutodetect::kIdsScanFinished)) {
        if (const auto save = context.commandLine.value("save")) save_ = std::stoi(*save);
    }

    int run() {
        platform::Application& app = platform::Application::current();
        const int idle = app.addIdleHandler([this] { watch(); });
        context_.backend.addStep([this] { scanInParameterDialog(); });
        const bool opened = context_.frame.userCommand(app::kCmdParameters);
        app.removeIdleHandler(idle);

        if (!opened) {
            context_.console.printError("zolvane-cli: the parameter dialog cannot be opened now");
            return kExitFailure;
        }
        if (context_.policy.failed()) return kExitFailure;
        if (saveOutOfRange_) return kExitUsage;
        if (!scanCompleted_) return kExitFailure;
        if (save_) reportSaved();
        return kExitOk;
    }

private:
    // A step in the parameter dialog's loop: the auto-detection runs to its end inside the
    // click; the parameter dialog is then confirmed only when an entry was chosen.
    void scanInParameterDialog() {
        platform::Dialog* parameters = openDialog(CParam::kTemplateId);
        if (parameters == nullptr) return;
        if (auto* button = parameters->item<platform::Button>(CParam::kIdcAutodetect)) button->userClick();
        if (chosen_) {
            parameters->userPressEnter();
        } else {
            parameters->userPressEscape();
        }
    }

    // Idle handler: looks whether the scan is over or an error box asked to stop it.
    void watch() {
        if (finishing_) return;
        const platform::Dialog* scan = openDialog(CAutodetect::kTemplateId);
        if (scan == nullptr) return;
        if (context_.policy.failed()) {
            finishing_ = true;
            context_.backend.addStep([] {
                if (platform::Dialog* dialog = openDialog(CAutodetect::kTemplateId)) dialog->userPressEscape();
            });
        } else if (scan->itemText(CAutodetect::kIdcStatus) == finishedText_) {
            finishing_ = true;
            context_.backend.addStep([this] { finishScan(); });
        }
    }

    void finishScan() {
        platform::Dialog* scan = openDialog(CAutodetect::kTemplateId);
        auto* list = scan != nullptr ? scan->item<platform::ListBox>(CAutodetect::kIdcScanList) : nullptr;
        if (list == nullptr) return;
        scanCompleted_ = true;
        for (const auto& entry : list->items()) context_.console.printLine(entry.text);

        if (!save_) {
            scan->userPressEscape();
            return;
        }
        if (*save_ > list->count()) {
            context_.console.printError("zolvane-cli: --save " + std::to_string(*save_) + ": the scan listed " +
                                        std::to_string(list->count()) + (list->count() == 1 ? " entry" : " entries") +
                                        "; nothing was saved");
            saveOutOfRange_ = true;
            scan->userPressEscape();
            return;
        }
        list->userSelect(*save_ - 1);
        scan->userPressEnter();
        chosen_ = !scan->exists() || scan->isEnded();
    }

    void reportSaved() const {
        platform::WinApp& winApp = *platform::WinApp::current();
        const std::string section = platform::loadString(app::kIdsSectionDevice);
        context_.console.printError(
            "zolvane-cli: saved device " +
            winApp.getProfileString(section, platform::loadString(app::kIdsValueDeviceText), "") + ", model " +
            winApp.getProfileString(section, platform::loadString(app::kIdsValueModelName), ""));
    }

    CommandContext& context_;
    const std::string finishedText_;
    std::optional<int> save_;
    bool finishing_ = false;
    bool scanCompleted_ = false;
    bool saveOutOfRange_ = false;
    bool chosen_ = false;
};

int runDetect(CommandContext& context) { return DetectRun(context).run(); }

}  // namespace

Command detectCommand() {
    return {"detect",
            "scan device IDs 0 to 15 for controllers and print each one found on its own line",
            {{"save", "N   then store entry N (1 = the first line) as the device and model"}},
            checkDetect,
            runDetect};
}

}  // namespace cli
