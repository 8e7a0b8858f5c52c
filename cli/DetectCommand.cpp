#include "DetectCommand.h"

#include <filesystem>

#include "BoxPolicy.h"
#include "Console.h"
#include "ExitCodes.h"
#include "FunctionDriver.h"
#include "app/CMainFrame.h"
#include "functions/CAutodetect.h"
#include "resources/ids/ShellIds.h"
#include "resources/ids/ProfileIds.h"

#include "platform/Application.h"
#include "platform/Button.h"
#include "platform/Dialog.h"
#include "resources/ids/AutodetectIds.h"
#include "platform/ListBox.h"
#include "platform/ResourceModule.h"
#include "platform/WinApp.h"

namespace cli {
namespace {

platform::Result<void> checkDetect(const CommandLine& line) {
    if (!line.arguments.empty())
        return platform::failure("detect takes no arguments (got '" + line.arguments.front() + "')");
    if (const auto save = line.value("save")) {
        const bool number = save->size() <= 2 && save->find_first_not_of("0123456789") == std::string::npos;
        if (!number || std::stoi(*save) < 1)
            return platform::failure("--save " + *save + ": give the number of a listed entry, 1 for the first");
    }
    return {};
}

// One run of the scan, through the parameter dialog as the technician opens it: the
// frame's parameter command and the auto-detect button. Entries are printed as the scan
// lists them; once it has come to rest the dialogs are confirmed or cancelled.
class DetectRun {
public:
    explicit DetectRun(CommandContext& context) : context_(context), driver_(context) {
        if (const auto save = context.commandLine.value("save")) save_ = std::stoi(*save);
    }

    int run() {
        CAutodetect::setReplyWindow(context_.commandLine.flag("quick") ? CAutodetect::kQuickReplyWindow
                                                                       : CAutodetect::kReplyWindow);
        driver_.whenOpen(ids::kIddParameters, [this](platform::Dialog& parameters) { scanIn(parameters); });
        driver_.whileOpen(ids::kIddAutodetect, [this](platform::Dialog& scan) { printNewEntries(scan); });
        driver_.whenSettled([this](platform::Window& window) {
            if (auto* scan = dynamic_cast<CAutodetect*>(&window)) finishScan(*scan);
        });
        const int status = driver_.run(ids::kCmdParameters);
        if (status != kExitOk) return status;
        if (!scanCompleted_) return kExitFailure;
        if (printed_ == 0) {
            context_.console.printError(
                "zolvane-cli: no controller answered on device IDs 0 to 15; check the cable, the port (--port) "
                "and that the jukebox is switched on");
            return kExitNothingFound;
        }
        if (saveOutOfRange_) return kExitUsage;
        if (save_) reportSaved();
        return kExitOk;
    }

private:
    // The auto-detection runs to its end inside the click; the parameter dialog is then
    // confirmed only when an entry was chosen.
    void scanIn(platform::Dialog& parameters) {
        if (auto* button = parameters.item<platform::Button>(ids::kIdcParamAutodetect)) button->userClick();
        if (chosen_) {
            parameters.userPressEnter();
        } else {
            parameters.userPressEscape();
        }
    }

    void printNewEntries(platform::Dialog& scan) {
        const auto* list = scan.item<platform::ListBox>(ids::kIdcScanList);
        if (list == nullptr) return;
        for (; printed_ < list->items().size(); ++printed_) context_.console.printLine(list->items()[printed_].text);
    }

    void finishScan(CAutodetect& scan) {
        auto* list = scan.item<platform::ListBox>(ids::kIdcScanList);
        if (list == nullptr) return;
        printNewEntries(scan);
        if (!scan.scanCompleted()) {
            // The line was lost: the entries above are all the scan got to.
            context_.console.printError("zolvane-cli: " + scan.itemText(ids::kIdcScanStatus));
            scan.userPressEscape();
            return;
        }
        scanCompleted_ = true;

        if (!save_ || list->count() == 0) {
            scan.userPressEscape();
            return;
        }
        if (*save_ > list->count()) {
            context_.console.printError("zolvane-cli: --save " + std::to_string(*save_) + ": the scan listed " +
                                        std::to_string(list->count()) + (list->count() == 1 ? " entry" : " entries") +
                                        "; nothing was saved");
            saveOutOfRange_ = true;
            scan.userPressEscape();
            return;
        }
        // The command line stores only what the technician asked it to store.
        platform::WinApp::current()->profile().holdWrites(false);
        list->userSelect(*save_ - 1);
        scan.userPressEnter();
        chosen_ = !scan.exists() || scan.isEnded();
    }

    void reportSaved() const {
        platform::WinApp& winApp = *platform::WinApp::current();
        const std::string section = platform::loadString(ids::kIdsSectionDevice);
        context_.console.printError(
            "zolvane-cli: saved device " +
            winApp.getProfileString(section, platform::loadString(ids::kIdsValueDeviceText), "") + ", model " +
            winApp.getProfileString(section, platform::loadString(ids::kIdsValueModelName), "") + " in " +
            std::filesystem::absolute(winApp.profile().file()).string());
    }

    CommandContext& context_;
    FunctionDriver driver_;
    std::optional<int> save_;
    std::size_t printed_ = 0;
    bool scanCompleted_ = false;
    bool saveOutOfRange_ = false;
    bool chosen_ = false;
};

int runDetect(CommandContext& context) { return DetectRun(context).run(); }

}  // namespace

Command detectCommand() {
    return {"detect",
            "scan device IDs 0 to 15 for controllers and print each one on its own line as it\n"
            "              is found; exit status 3 when none answered",
            {{"save",
              "N   then store entry N (1 = the first line) as the device and model in the\n"
              "                   profile (the only command that writes it)"},
             {"quick",
              "   wait 250 ms instead of a second for each reply: a scan of all IDs takes\n"
              "                   seconds instead of half a minute, but a slow controller may be missed",
              true}},
            checkDetect,
            runDetect};
}

}  // namespace cli
