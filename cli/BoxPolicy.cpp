#include "BoxPolicy.h"

#include "Console.h"
#include "ExitCodes.h"
#include "platform/Application.h"
#include "platform/ScriptedShell.h"
#include "platform/Messages.h"
#include "platform/ResourceModule.h"
#include "resources/ids/FunctionIds.h"
#include "resources/ids/SerialIds.h"

namespace cli {
namespace {

using platform::MessageButtons;
using platform::MessageIcon;

// A box is a question by its buttons, whatever its icon: the confirmations before a
// function changes the controller carry the warning icon.
bool isQuestion(const platform::MessageBoxRequest& request) {
    return request.buttons == MessageButtons::YesNo || request.buttons == MessageButtons::OkCancel ||
           request.buttons == MessageButtons::YesNoCancel;
}

bool isFailure(const platform::MessageBoxRequest& request) {
    return request.icon == MessageIcon::Error || request.icon == MessageIcon::Warning ||
           request.buttons == MessageButtons::RetryCancel || request.buttons == MessageButtons::AbortRetryIgnore;
}

// True when `text` was made from the module text `textId`: it begins with the text's
// part before the first placeholder and holds the parts between placeholders in order.
// A text may have more appended (the reason under the general text).
bool madeFrom(const std::string& text, unsigned textId) {
    const std::string pattern = platform::loadString(textId);
    if (pattern.empty()) return false;
    std::size_t at = 0;
    std::size_t piece = 0;
    while (piece <= pattern.size()) {
        const std::size_t placeholder = std::min(pattern.find('%', piece), pattern.size());
        const std::string fixed = pattern.substr(piece, placeholder - piece);
        const std::size_t found = text.find(fixed, at);
        if (found == std::string::npos || (piece == 0 && found != 0)) return false;
        at = found + fixed.size();
        piece = placeholder + 2;  // past "%s", "%i", "%c"
    }
    return true;
}

// What a failure box says went wrong, as the exit status scripts test.
int failureStatusOf(const platform::MessageBoxRequest& request) {
    struct Cause {
        unsigned textId;
        int status;
    };
    static constexpr Cause kCauses[] = {
        {ids::kIdsPortOpenFailed, kExitPortUnavailable},
        {ids::kIdsPortGone, kExitPortUnavailable},
        {ids::kIdsLineFailureTimeout, kExitNoAnswer},
    };
    for (const Cause& cause : kCauses) {
        if (madeFrom(request.text, cause.textId)) return cause.status;
    }
    return kExitFailure;
}

const char* answerName(int answer) {
    switch (answer) {
    case platform::IDOK: return "OK";
    case platform::IDCANCEL: return "Cancel";
    case platform::IDYES: return "Yes";
    case platform::IDNO: return "No";
    default: return "?";
    }
}

// The desktop program's menu paths that boxes name, and what does the same on the command line.
struct MenuOption {
    const char* menuPath;
    const char* option;
};
constexpr MenuOption kMenuOptions[] = {
    {"Settings > Interface", "--port PORT"},
    {"Settings > Parameters", "--device DEVICE and --model MODEL, or detect --save N"},
};

std::string shown(const platform::MessageBoxRequest& request) {
    std::string text = request.caption.empty() ? request.text : request.caption + ": " + request.text;
    for (const MenuOption& menu : kMenuOptions) {
        if (request.text.find(menu.menuPath) != std::string::npos) {
            text += std::string("\n[on the command line: ") + menu.option + " does what " + menu.menuPath + " does]";
        }
    }
    return text;
}

}  // namespace

BoxPolicy::BoxPolicy(Console& console, bool confirm) : console_(console), confirm_(confirm) {}

void BoxPolicy::install(platform::ScriptedShell& shell) {
    shell.setBoxFallback([this](const platform::MessageBoxRequest& request) { return answer(request); });
    shell.setFileFallback([this](const platform::FileDialogRequest& request) { return answerFile(request); });
}

void BoxPolicy::giveFiles(std::vector<std::string> paths) { files_.assign(paths.begin(), paths.end()); }

int BoxPolicy::answer(const platform::MessageBoxRequest& request) {
    if (isQuestion(request)) {
        const bool yesNo = request.buttons != MessageButtons::OkCancel;
        const int result =
            confirm_ ? (yesNo ? platform::IDYES : platform::IDOK) : platform::cautiousAnswer(request.buttons);
        console_.printError(shown(request) + "\n[answered " + answerName(result) +
                            (confirm_ ? " (--yes)]" : "; run with --yes to confirm]"));
        // Declined, the function does not do what the command asked for.
        if (!confirm_) fail(kExitDeclined);
        return result;
    }
    if (isFailure(request)) {
        console_.printError(shown(request));
        fail(failureStatusOf(request));
        return platform::cautiousAnswer(request.buttons);
    }
    if (request.icon == MessageIcon::Information && jsonResults_) {
        console_.printNote(shown(request));  // the JSON on standard output carries the result
    } else if (request.icon == MessageIcon::Information) {
        console_.printLine(shown(request));
    } else {
        console_.printError(shown(request));
    }
    return request.buttons == MessageButtons::Ok ? platform::IDOK : platform::cautiousAnswer(request.buttons);
}

std::optional<std::string> BoxPolicy::answerFile(const platform::FileDialogRequest& request) {
    if (files_.empty()) {
        console_.printError(request.title + ": no file was given for this on the command line");
        fail(kExitFailure);
        return std::nullopt;
    }
    std::string path = std::move(files_.front());
    files_.pop_front();
    return path;
}

void BoxPolicy::fail(int status) {
    int none = 0;
    status_.compare_exchange_strong(none, status);  // the first cause is the one reported
    // The command looks at the flag when its loop goes idle; a box from another thread
    // must wake that loop.
    if (platform::Application::exists()) platform::Application::current().wakeUp();
}

}  // namespace cli
