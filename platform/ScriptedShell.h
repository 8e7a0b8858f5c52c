#pragma once
// The headless shell: answers message boxes and file dialogs from a script, keeps a log of
// everything shown, and holds the clipboard in memory. Tests script it; the command-line
// front end answers by policy through the fallbacks.

#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "Shell.h"

namespace platform {

class ScriptedShell final : public Shell {
public:
    struct Shown {
        enum class Kind { MessageBox, FileDialog } kind;
        MessageBoxRequest box;            // for message boxes
        FileDialogRequest file;           // for file dialogs
        int answer = 0;                   // message box result
        std::optional<std::string> path;  // file dialog result
    };

    using BoxAnswer = std::function<int(const MessageBoxRequest&)>;
    using FileAnswer = std::function<std::optional<std::string>(const FileDialogRequest&)>;

    // The next message box gets this answer (in order of the calls).
    void answerBox(int result);
    // The next message box is answered by a function, which may act while the box is up.
    void answerBox(BoxAnswer answer);
    void answerFile(std::optional<std::string> path);
    void answerFile(FileAnswer answer);
    // Answers when the script is empty; by default the cautious answer and a cancelled dialog.
    void setBoxFallback(BoxAnswer answer) { boxFallback_ = std::move(answer); }
    void setFileFallback(FileAnswer answer) { fileFallback_ = std::move(answer); }

    std::vector<Shown> log() const;
    std::vector<MessageBoxRequest> boxes() const;
    void clearLog();
    int waitCursorDepth() const { return waitDepth_; }

    int messageBox(const MessageBoxRequest& request) override;
    std::optional<std::string> fileDialog(const FileDialogRequest& request) override;
    void setClipboardText(const std::string& text) override;
    std::string clipboardText() override;
    void beginWaitCursor() override { ++waitDepth_; }
    void endWaitCursor() override { --waitDepth_; }

private:
    // Takes the next answer of a script, or the fallback when the script is empty.
    template <class Answer>
    Answer nextAnswer(std::deque<Answer>& script, const Answer& fallback) {
        std::lock_guard lock(mutex_);
        if (script.empty()) return fallback;
        Answer answer = std::move(script.front());
        script.pop_front();
        return answer;
    }

    mutable std::mutex mutex_;  // boxes may come from a watch thread
    std::deque<BoxAnswer> boxAnswers_;
    std::deque<FileAnswer> fileAnswers_;
    BoxAnswer boxFallback_;
    FileAnswer fileFallback_;
    std::vector<Shown> log_;
    std::string clipboard_;
    int waitDepth_ = 0;
};

}  // namespace platform
