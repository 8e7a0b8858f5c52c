/*
 * Forks a child that installs a replace-step hook, which stops the child with SIGSTOP when the
 * hook reports the named step, and then runs the write. The parent waits for that stop, then kills
 * and reaps the child.
 */
#include "KilledWriter.h"

#include <csignal>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/FileReplace.h"

namespace platform::testing {
namespace {

const char* g_stopAt = nullptr;

}  // namespace

bool killWriterAtStep(const char* step, const std::function<void()>& write) {
    g_stopAt = step;
    const pid_t child = ::fork();
    if (child == 0) {
        setReplaceStepHook([](const char* reached) {
            if (std::string(reached) == g_stopAt) ::raise(SIGSTOP);
        });
        write();
        ::_exit(0);
    }
    int status = 0;
    // WUNTRACED makes waitpid return on a stop as well as on an exit. An exit, or a failed fork,
    // means the step was never reached.
    if (child < 0 || ::waitpid(child, &status, WUNTRACED) != child) return false;
    const bool stopped = WIFSTOPPED(status);
    ::kill(child, SIGKILL);
    ::waitpid(child, &status, 0);
    return stopped;
}

}  // namespace platform::testing
