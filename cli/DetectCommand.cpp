/*
 * Runs the detect command. checkDetect vets the arguments before the run. runDetect then builds a
 * DetectRun, which, with --save, first makes sure the profile can be written and then drives the
 * frame's parameter command through a FunctionDriver. Handlers registered on the driver press the
 * auto-detect button, copy each new scan-list line as it appears, and, once the scan window
 * settles, either cancel it or select the --save entry and confirm it. The flags these handlers
 * set (printed_, scanCompleted_, saveOutOfRange_, chosen_) decide the exit status afterwards, and
 * with --json the collected entries become one record at the end.
 */
#include "DetectCommand.h"

#include <unistd.h>

#include <cctype>
#include <filesystem>

#include "BoxPolicy.h"
#include "Console.h"
#include "ExitCodes.h"
#include "FunctionDriver.h"
#include "JsonOutput.h"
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
#include "platform/FileRule.h"
#include "platform/WinApp.h"
#include "protocol/ModelFamily.h"

namespace cli {
namespace {

// Only the form of --save is checked here: one or two decimal digits with a value of at least 1.
// For example, "3" passes, "0" fails the minimum, and "123" or "-1" fail the digit test. Whether
// entry N exists is only known after the scan, in finishScan.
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

// Whether --save can store in the profile file, asked before the scan so a refusal does
// not come after it: the folder exists and the file (a link's target) may be replaced.
platform::Result<void> checkSaveTarget(const std::filesystem::path& profile) {
    // The checks are made on the path that followLinks resolves, so a profile given as a link is
    // judged by its target's folder.
    const auto file = platform::followLinks(profile);
    if (!file) return platform::failure(file.error());
    // absolute() is needed because a bare name such as "profile.ini" has an empty parent_path;
    // made absolute, it yields the working folder.
    const std::filesystem::path folder = std::filesystem::absolute(*file).parent_path();
    // With the error_code overload, a failing lookup counts as "not a directory" instead of
    // throwing.
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        return platform::failure("the folder " + folder.string() + " does not exist; create it first");
    }
    // Replacing the file needs write access to its folder, not only to the file, so the folder is
    // tested for the real user.
    if (::access(folder.c_str(), W_OK) != 0) {
        return platform::failure("the folder " + folder.string() + " is not writable for this user");
    }
    // Any refusal from writeTargetOf is passed on with its own text.
    if (const auto target = platform::writeTargetOf(*file); !target) return platform::failure(target.error());
    return {};
}

// One scan entry, "ID 03: Halvex: HALVEX V2.07 #03", as a JSON record; the entry as text
// when it has another form.
Json entryRecord(std::size_t number, const std::string& entry) {
    // Worked through "ID 03: Halvex: HALVEX V2.07 #03": characters 0 to 6 are "ID 03: ", and the
    // search for ": " from 7 finds 13. The kind is therefore substr(7, 6) = "Halvex", the id is
    // stoi("03") = 3, and the identification is substr(15) = "HALVEX V2.07 #03".
    const auto kindEnd = entry.find(": ", 7);
    // The size test, which requires more than 7 characters, keeps entry[3], entry[4] and
    // compare(5, 2) in range before they are read.
    const bool idShaped = entry.starts_with("ID ") && entry.size() > 7 && entry.compare(5, 2, ": ") == 0 &&
                          std::isdigit(static_cast<unsigned char>(entry[3])) &&
                          std::isdigit(static_cast<unsigned char>(entry[4])) && kindEnd != std::string::npos;
    // A line of any other shape still gets its number and text, so no listed line is lost from the
    // JSON.
    if (!idShaped) return {{"entry", number}, {"text", entry}};
    const std::string kind = entry.substr(7, kindEnd - 7);
    return {{"entry", number},
            {"id", std::stoi(entry.substr(3, 2))},
            {"kind", kind},
            {"model", std::string(protocol::modelFamilyOfKind(kind).name)},
            {"identification", entry.substr(kindEnd + 2)},
            {"text", entry}};
}

// One run of the scan, through the parameter dialog as the technician opens it: the
// frame's parameter command and the auto-detect button. Entries are printed as the scan
// lists them; once it has come to rest the dialogs are confirmed or cancelled.
class DetectRun {
public:
    // --save was already accepted by checkDetect, so std::stoi here only sees one or two digits.
    explicit DetectRun(CommandContext& context)
        : context_(context), driver_(context), json_(context.commandLine.flag("json")) {
        if (const auto save = context.commandLine.value("save")) save_ = std::stoi(*save);
    }

    // The profile check comes before the scan, so a refusal costs no scanning time. The JSON
    // record is printed whatever the scan's status, with scanCompleted false and saved null when
    // it failed.
    int run() {
        if (save_) {
            const auto& profile = platform::WinApp::current()->profile().file();
            if (const auto target = checkSaveTarget(profile); !target) {
                context_.console.printError("zolvane-cli: --save: the profile " + profile.string() +
                                            " cannot be written: " + target.error() + "; nothing was scanned");
                return kExitFailure;
            }
        }
        const int status = scan();
        if (json_) printJson();
        return status;
    }

private:
    // The reply window is set before the driver opens any dialog, so every ID of the scan waits
    // the same time.
    int scan() {
        CAutodetect::setReplyWindow(context_.commandLine.flag("quick") ? CAutodetect::kQuickReplyWindow
                                                                       : CAutodetect::kReplyWindow);
        // All three handlers are registered before driver_.run, the call that issues the parameter
        // command that opens these dialogs.
        driver_.whenOpen(ids::kIddParameters, [this](platform::Dialog& parameters) { scanIn(parameters); });
        driver_.whileOpen(ids::kIddAutodetect, [this](platform::Dialog& scan) { printNewEntries(scan); });
        driver_.whenSettled([this](platform::Window& window) {
            if (auto* scan = dynamic_cast<CAutodetect*>(&window)) finishScan(*scan);
        });
        const int status = driver_.run(ids::kCmdParameters);
        // The exit checks are ordered. For example, --save 1 with an empty list cancels in
        // finishScan without marking saveOutOfRange_, so it ends as kExitNothingFound, not
        // kExitUsage.
        if (status != kExitOk) return status;
        // The scan stops early only when its port has gone.
        if (!scanCompleted_) return kExitPortUnavailable;
        if (printed_ == 0) {
            context_.console.printError(
                "zolvane-cli: no controller answered on device IDs 0 to 15; check the cable, the port (--port) "
                "and that the jukebox is switched on");
            return kExitNothingFound;
        }
        // An out-of-range --save gives a usage status only after every entry has been printed.
        if (saveOutOfRange_) return kExitUsage;
        if (save_) reportSaved();
        return kExitOk;
    }

    // The saved record is read back from the profile, not taken from the chosen line, so it shows
    // what the parameter dialog stored. It stays null unless an entry was both asked for and
    // confirmed.
    void printJson() const {
        Json controllers = Json::array();
        for (std::size_t i = 0; i < entries_.size(); ++i) controllers.push_back(entryRecord(i + 1, entries_[i]));
        Json saved = nullptr;
        if (save_ && chosen_) {
            platform::WinApp& winApp = *platform::WinApp::current();
            const std::string section = platform::loadString(ids::kIdsSectionDevice);
            saved = {{"entry", *save_},
                     {"device", winApp.getProfileString(section, platform::loadString(ids::kIdsValueDeviceText), "")},
                     {"model", winApp.getProfileString(section, platform::loadString(ids::kIdsValueModelName), "")},
                     {"profile", std::filesystem::absolute(winApp.profile().file()).string()}};
        }
        context_.console.printLine(
            jsonText({{"scanCompleted", scanCompleted_}, {"controllers", controllers}, {"saved", saved}}));
    }

    // The auto-detection runs to its end inside the click; the parameter dialog is then
    // confirmed only when an entry was chosen.
    void scanIn(platform::Dialog& parameters) {
        // chosen_ is set by finishScan during this click, so the branch below sees the scan's
        // outcome. Without the button, chosen_ stays false and the dialog is cancelled.
        if (auto* button = parameters.item<platform::Button>(ids::kIdcParamAutodetect)) button->userClick();
        if (chosen_) {
            parameters.userPressEnter();
        } else {
            parameters.userPressEscape();
        }
    }

    // Lines are copied from index printed_ onward, so repeated calls copy each line once, and
    // printed_ ends as the number of lines seen.
    void printNewEntries(platform::Dialog& scan) {
        const auto* list = scan.item<platform::ListBox>(ids::kIdcScanList);
        if (list == nullptr) return;
        for (; printed_ < list->items().size(); ++printed_) {
            const std::string& entry = list->items()[printed_].text;
            entries_.push_back(entry);
            // With --json nothing goes out yet; entries_ keeps the lines for printJson.
            if (!json_) context_.console.printLine(entry);
        }
    }

    // Reached when the scan window settles. The extra printNewEntries call picks up lines added
    // since the last copy.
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

        // With no --save, or nothing listed, the scan is cancelled but still counts as completed.
        if (!save_ || list->count() == 0) {
            scan.userPressEscape();
            return;
        }
        // save_ counts from 1. For example, --save 5 with 3 entries reports "the scan listed 3
        // entries; nothing was saved".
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
        // The 1-based entry becomes a 0-based list index: --save 1 selects item 0.
        list->userSelect(*save_ - 1);
        scan.userPressEnter();
        // The choice counts only if Enter closed the scan dialog. If the dialog stays open,
        // chosen_ stays false and scanIn cancels the parameter dialog.
        chosen_ = !scan.exists() || scan.isEnded();
    }

    // Written as a note, so -q drops it. The device and model texts are read back from the
    // profile's device section.
    void reportSaved() const {
        platform::WinApp& winApp = *platform::WinApp::current();
        const std::string section = platform::loadString(ids::kIdsSectionDevice);
        context_.console.printNote(
            "zolvane-cli: saved device " +
            winApp.getProfileString(section, platform::loadString(ids::kIdsValueDeviceText), "") + ", model " +
            winApp.getProfileString(section, platform::loadString(ids::kIdsValueModelName), "") + " in " +
            std::filesystem::absolute(winApp.profile().file()).string());
    }

    CommandContext& context_;
    FunctionDriver driver_;
    const bool json_;
    std::optional<int> save_;
    std::vector<std::string> entries_;  // as the scan listed them
    // Number of scan-list lines copied so far. Zero after a completed scan means no controller
    // answered.
    std::size_t printed_ = 0;
    bool scanCompleted_ = false;
    // Set when --save named an entry past the end of the list; turns the exit status into
    // kExitUsage.
    bool saveOutOfRange_ = false;
    // True only when the --save entry was selected and its confirmation closed the scan dialog.
    bool chosen_ = false;
};

// A fresh DetectRun per invocation, so the counters and flags always start cleared.
int runDetect(CommandContext& context) { return DetectRun(context).run(); }

}  // namespace

// checkDetect is run before runDetect, and the last text is the shape of the JSON record that
// printJson writes.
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
              true},
             {"json", "       print the controllers found as JSON", true}},
            checkDetect,
            runDetect,
            Talks::ToAllIds,
            "{\"scanCompleted\": BOOL, \"controllers\": [{\"entry\": N, \"id\": N, \"kind\": TEXT,\n"
            "   \"model\": \"Tessiva\"|\"Varnis\"|\"Pellora\", \"identification\": TEXT,\n"
            "   \"text\": TEXT}],\n"
            " \"saved\": {\"entry\": N, \"device\": TEXT, \"model\": TEXT, \"profile\": PATH}|null}"};
}

}  // namespace cli
