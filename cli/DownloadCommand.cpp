/*
 * Runs the firmware download command. checkDownload checks the target name, the number of files,
 * that each image opens and is not empty, and the form of --wait. runDownload stores --wait in the
 * profile, then DownloadRun hands the files to the box policy, installs a download listener and
 * runs the target's frame command through a FunctionDriver. Reports, possibly from a send thread,
 * reach onReport, which prints a note per new phase and redraws the progress bar. last_ and
 * reported_, shared under mutex_, decide the exit status, the JSON result and the advice from
 * whatNow.
 */
#include "DownloadCommand.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>

#include "BoxPolicy.h"
#include "Console.h"
#include "ExitCodes.h"
#include "FunctionDriver.h"
#include "JsonOutput.h"
#include "download/ImageFile.h"
#include "functions/SafetySettings.h"
#include "platform/Profile.h"
#include "platform/WinApp.h"
#include "download/DownloadStatus.h"
#include "resources/ids/ShellIds.h"

namespace cli {
namespace {

using download::DownloadPhase;
using download::DownloadReport;

// One row per download target. files is how many image files follow the target name, and it also
// picks the wording: "file N" for two, "the image" for one.
struct Target {
    const char* name;
    unsigned commandId;
    std::size_t files;
    const char* device;  // as the messages name it
    const char* loader;  // what runs on the device during the download
};

constexpr Target kTargets[] = {
    {"controller", ids::kCmdControllerDownload, 2, "the controller", "boot loader"},
    {"netboard", ids::kCmdNetworkDownload, 2, "the network board", "boot loader"},
    {"pv", ids::kCmdPvDownload, 1, "the PV module", "boot monitor"},
};

// Returns nullptr for an unknown name. runDownload dereferences the result unchecked, relying on
// checkDownload having accepted the name.
const Target* findTarget(const std::string& name) {
    for (const Target& target : kTargets) {
        if (name == target.name) return &target;
    }
    return nullptr;
}

platform::Result<void> checkDownload(const CommandLine& line) {
    if (line.arguments.empty()) return platform::failure("download needs a target: controller, netboard or pv");
    const Target* target = findTarget(line.arguments.front());
    if (target == nullptr) {
        return platform::failure("download " + line.arguments.front() +
                                 ": unknown target (controller, netboard or pv)");
    }
    // The target name is not counted. For example, "download controller a.bin" gives 1 against 2
    // and fails with "takes two image files (FILE1 FILE2), got 1".
    const std::size_t given = line.arguments.size() - 1;
    if (given != target->files) {
        return platform::failure("download " + std::string(target->name) + " takes " +
                                 (target->files == 2 ? "two image files (FILE1 FILE2)" : "one image file (FILE)") +
                                 ", got " + std::to_string(given));
    }
    // The loop starts at 1 to skip the target name, and the first refused file ends the check.
    for (std::size_t i = 1; i < line.arguments.size(); ++i) {
        const std::string& path = line.arguments[i];
        // Opened as the download opens it: a FIFO, a device or a file that is not text is
        // refused here, before anything is sent.
        download::ImageFile image;
        if (const auto opened = image.open(path); !opened) return platform::failure(opened.error());
        // An empty image sends nothing, and the device would be waited for forever.
        if (image.length() == 0) return platform::failure(path + ": the image file is empty");
    }
    // --wait must be 1 to 6 decimal digits and not zero. "180" passes, while "0", "000" and
    // "1000000" fail; six digits keep std::stoi well inside int.
    if (const auto wait = line.value("wait")) {
        const bool number =
            !wait->empty() && wait->size() <= 6 && wait->find_first_not_of("0123456789") == std::string::npos;
        if (!number || std::stoi(*wait) == 0) {
            return platform::failure("--wait " + *wait + ": give the seconds to wait for the device, 1 or more");
        }
    }
    return {};
}

// The phase's name in the JSON records.
const char* phaseName(DownloadPhase phase) {
    // All six phases are named. The empty string is only reached for a value outside the
    // enumeration.
    switch (phase) {
    case DownloadPhase::WaitingForDevice: return "waitingForDevice";
    case DownloadPhase::PreparingDevice: return "preparingDevice";
    case DownloadPhase::SendingImage: return "sendingImage";
    case DownloadPhase::WaitingForGreeting: return "waitingForGreeting";
    case DownloadPhase::WaitingForEnd: return "waitingForEnd";
    case DownloadPhase::Done: return "done";
    }
    return "";
}

// Pads the seconds to two digits: 125 gives "2:05", 60 gives "1:00".
std::string minutesAndSeconds(long seconds) {
    const std::string rest = std::to_string(seconds % 60);
    return std::to_string(seconds / 60) + (rest.size() < 2 ? ":0" : ":") + rest;
}

// Prints the phases of one download as they happen and draws its progress, from the
// download window's reports (the PV download's come from its send thread).
class DownloadRun {
public:
    DownloadRun(CommandContext& context, const Target& target)
        : context_(context), target_(target), json_(context.commandLine.flag("json")) {}

    // The files after the target name stand in for the open-file dialogs. The listener is cleared
    // once driver.run returns, so later reports no longer reach this object.
    int run() {
        std::vector<std::string> files(context_.commandLine.arguments.begin() + 1,
                                       context_.commandLine.arguments.end());
        context_.policy.giveFiles(files);
        download::setDownloadListener([this](const DownloadReport& report) { onReport(report); });
        FunctionDriver driver(context_);
        const int status = driver.run(target_.commandId);
        download::setDownloadListener({});
        // Wipes any bar left from the send before the outcome is written.
        context_.console.endProgress();

        // Reports may come from the PV send thread, so last_ and reported_ are read under the same
        // mutex that onReport holds.
        std::lock_guard lock(mutex_);
        // Both conditions are needed. For example, a run that ends without error while still in
        // WaitingForEnd is not done, and it reports kExitFailure with whatNow's advice.
        const bool done = status == kExitOk && last_.phase == DownloadPhase::Done;
        if (json_) context_.console.printLine(jsonText(resultRecord(done)));
        if (done) return kExitOk;
        context_.console.printError("zolvane-cli: " + whatNow());
        // Ended (by an error or by its own time-out) before anything was heard from the
        // device: it did not answer.
        const bool endedWaiting = status == kExitOk || status == kExitFailure;
        // For example, a failure while the last report was still WaitingForDevice becomes
        // kExitNoAnswer. Without any report, or for other driver statuses, the status is passed
        // through.
        if (endedWaiting && reported_ && last_.phase == DownloadPhase::WaitingForDevice) return kExitNoAnswer;
        return status == kExitOk ? kExitFailure : status;
    }

private:
    // A new image counts as a new phase. So when file 1 is followed by file 2, both in
    // SendingImage, the note is printed again and the time estimate restarts.
    void onReport(const DownloadReport& report) {
        std::lock_guard lock(mutex_);
        const bool newPhase = report.phase != last_.phase || report.image != last_.image || !reported_;
        reported_ = true;
        last_ = report;
        if (newPhase) {
            context_.console.endProgress();
            if (json_) {
                context_.console.printNote(jsonText({{"phase",
                                                      {{"name", phaseName(report.phase)},
                                                       {"image", report.image},
                                                       {"total", report.total},
                                                       {"text", phaseText(report)}}}}));
            } else {
                context_.console.printNote("zolvane-cli: " + phaseText(report));
            }
            if (report.phase == DownloadPhase::SendingImage) imageStart_ = std::chrono::steady_clock::now();
        }
        // The bar is drawn only once the size is known, so its range is never zero.
        if (report.phase == DownloadPhase::SendingImage && report.total > 0) drawProgress(report);
    }

    // The time left extrapolates this image's rate. For example, 1000 of 5000 bytes after 2 s
    // gives 0.002 s per byte × 4000 = 8 s, shown as "0:08 left". It is hidden for the first 500 ms
    // and until a byte is sent.
    void drawProgress(const DownloadReport& report) {
        std::string label = target_.files == 2 ? "file " + std::to_string(report.image) : "image";
        const auto elapsed = std::chrono::steady_clock::now() - imageStart_;
        if (report.sent > 0 && elapsed > std::chrono::milliseconds(500)) {
            const double perByte = std::chrono::duration<double>(elapsed).count() / report.sent;
            const auto left = static_cast<long>(perByte * (report.total - report.sent) + 0.5);
            label += ", " + minutesAndSeconds(left) + " left";
        }
        context_.console.showProgress(label, report.sent, 0, report.total);
    }

    // The wording follows the target: one-file downloads name the PV boot monitor, and the
    // netboard wait adds its line states.
    std::string phaseText(const DownloadReport& report) const {
        const std::string device = target_.device;
        switch (report.phase) {
        case DownloadPhase::WaitingForDevice:
            if (target_.files == 1) {
                return "waiting for the PV boot monitor: switch the PV module on or reset it now";
            }
            return "waiting for the boot loader of " + device +
                   (target_.commandId == ids::kCmdNetworkDownload ? " (DTR high, RTS low)" : "");
        case DownloadPhase::PreparingDevice: return "PV boot monitor found, switching it to receive mode";
        case DownloadPhase::SendingImage:
            return target_.files == 2 ? "sending file " + std::to_string(report.image) + " (" +
                                            std::to_string(report.total) + " bytes)"
                                      : "sending the image (" + std::to_string(report.total) + " bytes)";
        case DownloadPhase::WaitingForGreeting: return "file 1 sent, waiting for the boot loader to greet again";
        case DownloadPhase::WaitingForEnd:
            return target_.files == 2 ? "file 2 sent, waiting for the program to start"
                                      : "image sent, waiting for the monitor's checksum test";
        case DownloadPhase::Done: return "done: " + device + " confirmed the end of the download";
        }
        return {};
    }

    // lastPhase is null when no report arrived; image, sent and total are those of the last
    // report.
    Json resultRecord(bool done) const {
        Json files = Json::array();
        for (auto file = context_.commandLine.arguments.begin() + 1; file != context_.commandLine.arguments.end();
             ++file) {
            files.push_back(*file);
        }
        return {{"download",
                 {{"target", target_.name},
                  {"files", files},
                  {"completed", done},
                  {"lastPhase", reported_ ? Json(phaseName(last_.phase)) : Json(nullptr)},
                  {"image", last_.image},
                  {"sent", last_.sent},
                  {"total", last_.total}}}};
    }

    // What state the device was left in, and what to do next.
    std::string whatNow() const {
        // The advice depends on how far the last report got: with no report, nothing was sent; in
        // the middle of a send, the device sits in its loader without complete firmware.
        const std::string device = target_.device;
        const std::string again = "zolvane-cli download " + std::string(target_.name) + " ...";
        if (!reported_) return "the download did not start; nothing was sent to " + device + ".";
        switch (last_.phase) {
        case DownloadPhase::WaitingForDevice:
            return "the download stopped before any image was sent. If " + device +
                   " already started its boot loader it waits there: run " + again + " again.";
        case DownloadPhase::PreparingDevice:
            return "the download stopped in the PV boot monitor before any image was sent; the module keeps its "
                   "firmware. Reset it and run " +
                   again + " again.";
        // All three mid-send phases share one message, which gives the byte count of the last
        // report.
        case DownloadPhase::SendingImage:
        case DownloadPhase::WaitingForGreeting:
        case DownloadPhase::WaitingForEnd:
            return "the download stopped after " + std::to_string(last_.sent) + " of " + std::to_string(last_.total) +
                   " bytes of " +
                   (target_.files == 2 ? "file " + std::to_string(last_.image) : std::string("the image")) + ": " +
                   device + " is in its " + target_.loader +
                   " without complete firmware. Do not leave it so: reset it and run " + again +
                   " again (with an intact image if the device reported a damaged one).";
        // Reached when the last report was Done but the driver's status was not OK.
        case DownloadPhase::Done: return "the download ended, but an error was reported on the way.";
        }
        return {};
    }

    CommandContext& context_;
    const Target& target_;
    const bool json_;
    // Guards last_, reported_ and imageStart_. drawProgress is only called from onReport, with the
    // lock already held.
    std::mutex mutex_;
    DownloadReport last_;
    bool reported_ = false;
    std::chrono::steady_clock::time_point imageStart_{};
};

// The target was already validated by checkDownload. --wait is written as an override of the
// safety section's greeting-wait value before the run starts.
int runDownload(CommandContext& context) {
    const Target* target = findTarget(context.commandLine.arguments.front());
    if (const auto wait = context.commandLine.value("wait")) {
        platform::WinApp::current()->profile().overrideValue(functions::kSafetySection, functions::kGreetingWaitKey,
                                                             *wait);
    }
    return DownloadRun(context, *target).run();
}

}  // namespace

// The help text gives 180 seconds as the default for --wait, and the last text describes both the
// final record and the phase lines.
Command downloadCommand() {
    return {"download",
            "load firmware: download controller FILE1 FILE2, download netboard FILE1 FILE2,\n"
            "              download pv FILE (the image files are sent as stored)",
            {{"json",
              "       print the outcome as JSON; the phases as JSON lines on\n"
              "                   standard error",
              true},

             {"wait",
              "SECONDS   how long to wait for the device's boot loader to answer\n"
              "                   (default 180)"}},
            checkDownload,
            runDownload,
            Talks::ToLoaders,
            "{\"download\": {\"target\": \"controller\"|\"netboard\"|\"pv\", \"files\": [PATH],\n"
            "   \"completed\": BOOL, \"lastPhase\": NAME|null, \"image\": N, \"sent\": N,\n"
            "   \"total\": N}}\n"
            "phases on standard error:\n"
            "{\"phase\": {\"name\": NAME, \"image\": N, \"total\": N, \"text\": TEXT}}\n"
            "NAME: waitingForDevice, preparingDevice, sendingImage, waitingForGreeting,\n"
            "      waitingForEnd, done"};
}

}  // namespace cli
