/*
 * Plays back scripted answers to message boxes and file dialogs in first-in, first-out order,
 * using the fallback function when the script is empty. An empty fallback means the cautious
 * button or a cancelled dialog. Each request is logged together with its answer. One mutex guards
 * the queues, the log and the clipboard, but answers run outside it.
 */
#include "ScriptedShell.h"

namespace platform {

void ScriptedShell::answerBox(int result) {
    // Wraps the constant in a function, so constant and computed answers share one queue.
    answerBox([result](const MessageBoxRequest&) { return result; });
}

void ScriptedShell::answerBox(BoxAnswer answer) {
    std::lock_guard lock(mutex_);
    boxAnswers_.push_back(std::move(answer));
}

void ScriptedShell::answerFile(std::optional<std::string> path) {
    answerFile([path](const FileDialogRequest&) { return path; });
}

void ScriptedShell::answerFile(FileAnswer answer) {
    std::lock_guard lock(mutex_);
    fileAnswers_.push_back(std::move(answer));
}

// Returns a copy, so the caller can read it while other threads keep logging.
std::vector<ScriptedShell::Shown> ScriptedShell::log() const {
    std::lock_guard lock(mutex_);
    return log_;
}

std::vector<MessageBoxRequest> ScriptedShell::boxes() const {
    std::lock_guard lock(mutex_);
    std::vector<MessageBoxRequest> result;
    for (const auto& shown : log_) {
        if (shown.kind == Shown::Kind::MessageBox) result.push_back(shown.box);
    }
    return result;
}

void ScriptedShell::clearLog() {
    std::lock_guard lock(mutex_);
    log_.clear();
}

int ScriptedShell::messageBox(const MessageBoxRequest& request) {
    // The answer is taken under the lock and run after the lock is released. The entry is logged
    // only once the answer returns, so boxes shown from inside an answer appear in the log before
    // the outer box.
    const BoxAnswer answer = nextAnswer(boxAnswers_, boxFallback_);
    // The answer runs unlocked: it may pump messages, and those may show boxes too.
    const int result = answer ? answer(request) : cautiousAnswer(request.buttons);
    std::lock_guard lock(mutex_);
    log_.push_back({Shown::Kind::MessageBox, request, {}, result, std::nullopt});
    return result;
}

std::optional<std::string> ScriptedShell::fileDialog(const FileDialogRequest& request) {
    const FileAnswer answer = nextAnswer(fileAnswers_, fileFallback_);
    // Without a script or fallback the dialog counts as cancelled.
    std::optional<std::string> path = answer ? answer(request) : std::nullopt;
    std::lock_guard lock(mutex_);
    log_.push_back({Shown::Kind::FileDialog, {}, request, 0, path});
    return path;
}

void ScriptedShell::setClipboardText(const std::string& text) {
    std::lock_guard lock(mutex_);
    clipboard_ = text;
}

std::string ScriptedShell::clipboardText() {
    std::lock_guard lock(mutex_);
    return clipboard_;
}

}  // namespace platform
