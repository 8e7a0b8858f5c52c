#pragma once
// How zolvane-cli answers the boxes and file dialogs of the function windows, with nobody
// at the screen:
// - a question (a box with Yes/No, OK/Cancel or Yes/No/Cancel, whatever its icon) is
//   answered Yes or OK when the run was started with --yes; otherwise No or Cancel, and the
//   run ends as declined; the question and the answer go to standard error;
// - an error or warning box, or one that offers Retry, prints "caption: text" to standard
//   error, gets the cautious answer (Cancel, No or OK) so the function ends, and makes the
//   run fail: with "port unavailable" when the box says the port could not be opened or
//   has gone, "no answer" when the device did not answer, else as a failed function;
// - an information box prints "caption: text" to standard output (as a note on standard
//   error when the results are JSON, which alone go to standard output) and is answered
//   OK; a box without an icon is printed to standard error and answered OK;
// - a file dialog gets the next path of the command's arguments; with none left it is
//   cancelled, and the run fails.

#include <atomic>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/Shell.h"

namespace platform {
class ScriptedShell;
}

namespace cli {

class Console;

class BoxPolicy {
public:
    BoxPolicy(Console& console, bool confirm);

    // Makes the policy the answer of every box and file dialog that `shell` has no
    // scripted answer for.
    void install(platform::ScriptedShell& shell);

    // Standard output carries JSON only: information boxes go to standard error.
    void setJsonResults(bool json) { jsonResults_ = json; }

    // The paths the file dialogs get, in order.
    void giveFiles(std::vector<std::string> paths);

    int answer(const platform::MessageBoxRequest& request);
    std::optional<std::string> answerFile(const platform::FileDialogRequest& request);

    // True once an error box was shown, a question declined or a file dialog had no path.
    // Any thread; the user-interface loop is woken when it becomes true.
    bool failed() const { return status_.load() != 0; }
    // The exit status of the first failure (ExitCodes.h); 0 while none.
    int failureStatus() const { return status_.load(); }

private:
    void fail(int status);

    Console& console_;
    bool confirm_;
    bool jsonResults_ = false;
    std::deque<std::string> files_;  // user-interface thread only
    std::atomic<int> status_{0};
};

}  // namespace cli
