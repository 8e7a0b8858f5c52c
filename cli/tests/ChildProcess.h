#pragma once
// A program started by a test, with its standard output and error on pipes and an
// environment of the test's choosing.

#include <sys/types.h>

#include <chrono>
#include <map>
#include <string>
#include <vector>

namespace cli::testing {

class ChildProcess {
public:
    // Starts `argv[0]` with `argv`; `environment` adds to or replaces the test's own.
    ChildProcess(const std::vector<std::string>& argv, const std::map<std::string, std::string>& environment);
    ~ChildProcess();  // stops a child that still runs (SIGTERM) and waits for it
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return pid_ > 0; }
    // Sends `signal` to the child (Ctrl+C is SIGINT).
    void signal(int signal);
    // The next line of standard output, without its newline; empty when none came in time.
    std::string readLine(std::chrono::milliseconds bound);
    // Reads until standard error holds `text`; false when it did not come within `bound`.
    bool waitForError(const std::string& text, std::chrono::milliseconds bound);
    // Reads both outputs to their end and waits for the child; the exit status, or -1
    // when it did not end within `bound` or did not end normally.
    int finish(std::chrono::milliseconds bound);

    const std::string& out() const { return out_; }
    const std::string& err() const { return err_; }

private:
    // Reads what is there from the open pipes, waiting until `deadline`; false at the deadline.
    bool readSome(std::chrono::steady_clock::time_point deadline);

    pid_t pid_ = -1;
    int outFd_ = -1;
    int errFd_ = -1;
    std::string out_;
    std::string err_;
    std::size_t lineStart_ = 0;
};

}  // namespace cli::testing
