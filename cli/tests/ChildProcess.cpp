/*
 * Starts a program with posix_spawn, with its standard output and error dup'd onto two pipes whose
 * read ends the object keeps. readSome() polls both pipes and appends what arrives to out_ and
 * err_, closing a pipe's descriptor at end of file or on a read error. readLine(), waitForError()
 * and finish() loop on readSome() until their condition holds or their deadline passes. finish()
 * drains both pipes before waitpid, so the child is not left blocked writing to a full pipe.
 */
#include "ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

extern char** environ;

namespace cli::testing {

ChildProcess::ChildProcess(const std::vector<std::string>& argv,
                           const std::map<std::string, std::string>& environment) {
    int out[2];
    int err[2];
    // The pipes are O_CLOEXEC, so the child keeps only the copies dup'd onto 1 and 2. On a pipe
    // failure pid_ stays -1 and started() is false.
    if (::pipe2(out, O_CLOEXEC) != 0) return;
    if (::pipe2(err, O_CLOEXEC) != 0) {
        ::close(out[0]);
        ::close(out[1]);
        return;
    }
    // The test's own environment goes into a map so that `environment` overrides the names it
    // shares. An entry without '=' is dropped.
    std::map<std::string, std::string> merged;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const char* equals = std::strchr(*entry, '=');
        if (equals != nullptr) merged[std::string(*entry, static_cast<std::size_t>(equals - *entry))] = equals + 1;
    }
    for (const auto& [name, value] : environment) merged[name] = value;
    std::vector<std::string> envText;
    for (const auto& [name, value] : merged) envText.push_back(name + "=" + value);

    // posix_spawn takes arrays of char*, so argv is copied into writable strings, and these must
    // outlive the spawn call.
    std::vector<std::string> args = argv;
    std::vector<char*> argPointers;
    for (std::string& arg : args) argPointers.push_back(arg.data());
    argPointers.push_back(nullptr);
    std::vector<char*> envPointers;
    for (std::string& entry : envText) envPointers.push_back(entry.data());
    envPointers.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);
    // argPointers[0] is used as the path with no PATH search, so argv[0] must be the program's
    // path.
    if (::posix_spawn(&pid_, argPointers[0], &actions, nullptr, argPointers.data(), envPointers.data()) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    ::close(err[1]);
    // Because the parent's write ends are closed above, a read returns 0 once the child has closed
    // its output.
    outFd_ = out[0];
    errFd_ = err[0];
}

void ChildProcess::signal(int signal) {
    if (pid_ > 0) ::kill(pid_, signal);
}

ChildProcess::~ChildProcess() {
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
    }
    if (outFd_ >= 0) ::close(outFd_);
    if (errFd_ >= 0) ::close(errFd_);
}

bool ChildProcess::readSome(std::chrono::steady_clock::time_point deadline) {
    pollfd fds[2] = {{outFd_, POLLIN, 0}, {errFd_, POLLIN, 0}};
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    const int ready = ::poll(fds, 2, static_cast<int>(left.count()));
    // A poll interrupted by a signal counts as progress, so the callers try again until their
    // deadline.
    if (ready < 0) return errno == EINTR;
    if (ready == 0) return false;
    int* fdOf[2] = {&outFd_, &errFd_};
    std::string* textOf[2] = {&out_, &err_};
    for (int i = 0; i < 2; ++i) {
        // A pipe already closed holds fd -1, which poll ignores, leaving its revents at 0.
        if (fds[i].fd < 0 || fds[i].revents == 0) continue;
        char buffer[4096];
        const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
        // A read of 0 bytes, or an error other than EINTR, closes that pipe and marks it -1, which
        // ends finish()'s loop for it.
        if (n > 0) {
            textOf[i]->append(buffer, static_cast<std::size_t>(n));
        } else if (n == 0 || errno != EINTR) {
            ::close(*fdOf[i]);
            *fdOf[i] = -1;
        }
    }
    return true;
}

std::string ChildProcess::readLine(std::chrono::milliseconds bound) {
    const auto deadline = std::chrono::steady_clock::now() + bound;
    for (;;) {
        // lineStart_ marks how much of out_ has been handed out as lines; out_ keeps all of its
        // text, so out() still returns everything.
        const auto newline = out_.find('\n', lineStart_);
        if (newline != std::string::npos) {
            std::string line = out_.substr(lineStart_, newline - lineStart_);
            lineStart_ = newline + 1;
            return line;
        }
        // Without a complete line it returns empty once stdout is closed or the deadline passes,
        // so a last line without a newline is never returned.
        if (outFd_ < 0 || !readSome(deadline)) return {};
    }
}

bool ChildProcess::waitForError(const std::string& text, std::chrono::milliseconds bound) {
    const auto deadline = std::chrono::steady_clock::now() + bound;
    while (err_.find(text) == std::string::npos) {
        // Once both pipes are closed, the text can no longer arrive.
        if ((outFd_ < 0 && errFd_ < 0) || !readSome(deadline)) return false;
    }
    return true;
}

int ChildProcess::finish(std::chrono::milliseconds bound) {
    const auto deadline = std::chrono::steady_clock::now() + bound;
    while (outFd_ >= 0 || errFd_ >= 0) {
        if (!readSome(deadline)) return -1;
    }
    int status = 0;
    // This also gives -1 when the spawn failed. pid_ is reset so the destructor does not signal a
    // child that has already been reaped.
    if (pid_ <= 0 || ::waitpid(pid_, &status, 0) != pid_) return -1;
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace cli::testing
