// jukebox-sim as a tool meets it: a separate process with a pseudo-terminal.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "ReplyFrame.h"
#include "TerminalClient.h"

// environ is passed to posix_spawn so that the simulator gets the test's environment.
extern char** environ;

namespace sim {
namespace {

using namespace std::chrono_literals;
// One generous bound covers every wait on the child, so a hung simulator fails the test instead of
// blocking it.
constexpr auto kBound = 10s;

// Reads a pipe until end of file (then `ended` is set), a newline when asked, or the
// bound; the text read so far.
std::string drain(int fd, std::chrono::milliseconds bound, bool stopAtNewline, bool* ended = nullptr) {
    std::string text;
    const auto deadline = std::chrono::steady_clock::now() + bound;
    // Polling before each one-byte read keeps the wait bounded. Reading one byte at a time never
    // takes text past the newline, so later reads still see the rest.
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            return text;
        }
        pollfd p{fd, POLLIN, 0};
        // A timeout or an interrupted poll goes round the loop again, and the deadline check above
        // ends it.
        if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) {
            continue;
        }
        char c;
        const ssize_t n = ::read(fd, &c, 1);
        // A result of 0 is end of file and sets ended to true; a read error returns with ended set
        // to false.
        if (n <= 0) {
            if (ended != nullptr) {
                *ended = n == 0;
            }
            return text;
        }
        text += c;
        if (stopAtNewline && c == '\n') {
            return text;
        }
    }
}

class SimProcess {
public:
    // The child's stdout and stderr go to two pipes. If a pipe or the spawn fails, pid_ stays -1,
    // and waitForExit returns -1 after the bound.
    explicit SimProcess(std::vector<std::string> args) {
        int out[2], err[2];
        // O_CLOEXEC keeps the pipe ends out of the child. The dup2 actions give the child fds 1
        // and 2, and those copies are not close-on-exec.
        if (::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0) {
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_adddup2(&actions, err[1], 2);
        // The program path becomes argv[0]. argv points into args, which lives until the end of
        // the constructor, well past the spawn.
        args.insert(args.begin(), JUKEBOX_SIM_PATH);
        std::vector<char*> argv;
        for (std::string& arg : args) {
            argv.push_back(arg.data());
        }
        argv.push_back(nullptr);
        if (::posix_spawn(&pid_, JUKEBOX_SIM_PATH, &actions, nullptr, argv.data(), environ) != 0) {
            pid_ = -1;
        }
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        ::close(err[1]);
        // The parent has already closed the write ends, which is what lets drain see end of file
        // once the child ends.
        out_ = out[0];
        err_ = err[0];
    }

    // A child that is still running is killed and reaped so that no test leaves a process behind.
    ~SimProcess() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        ::close(out_);
        ::close(err_);
    }

    // This is the simulator's first output line; the tests use it as the terminal path or as the
    // usage line.
    std::string firstLine() { return drain(out_, kBound, true); }

    // Sends the signal and waits for the end (its standard output closes); the exit code.
    int stop(int signal) {
        ::kill(pid_, signal);
        return waitForExit();
    }

    // Waits until the process has closed its output, which it does only by ending,
    // then collects its exit status; -1 when it is still running after the bound.
    int waitForExit() {
        bool outEnded = false;
        bool errEnded = false;
        // Standard output is drained and dropped, then standard error is kept for errText. Both
        // must reach end of file before waitpid, so a child that keeps them open gives -1 instead
        // of a hang.
        drain(out_, kBound, false, &outEnded);
        errText_ = drain(err_, kBound, false, &errEnded);
        int status = 0;
        if (!outEnded || !errEnded || ::waitpid(pid_, &status, 0) != pid_) {
            return -1;
        }
        // Clearing pid_ keeps the destructor from signalling a pid that has already been reaped.
        pid_ = -1;
        // This follows the shell convention: a normal exit gives its own code, and a death by
        // signal gives 128 plus the signal, such as 143 for SIGTERM (15).
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

    const std::string& errText() const { return errText_; }

private:
    pid_t pid_ = -1;
    int out_ = -1;
    int err_ = -1;
    std::string errText_;
};

// firstLine keeps the trailing newline; the path checks need it removed.
std::string withoutNewline(std::string line) {
    if (!line.empty() && line.back() == '\n') {
        line.pop_back();
    }
    return line;
}

TEST(JukeboxSimProgram, AnswersOverItsTerminalAndEndsOnSigterm) {
    // Two devices share one terminal; id 12 gets a 2048-byte FRAM for the C00 request below.
    SimProcess sim({"controller:5:halvex", "controller:12:jostra:fram=2048"});
    const std::string path = withoutNewline(sim.firstLine());
    ASSERT_TRUE(path.starts_with("/dev/pts/")) << path;

    test::TerminalClient tool(path);
    ASSERT_TRUE(tool.isOpen());
    // This is the identify request to id 5, written out byte by byte with its checksum 8EA9 and
    // terminator instead of being built by requestFrame.
    ASSERT_TRUE(tool.send({0x85, '1', '0', '1', '1', '8', 'E', 'A', '9', 0x00}));
    const auto frame = tool.readFrame(kBound);
    ASSERT_TRUE(frame);
    const auto reply = test::readReply(*frame, RequestForm::Numeric);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->address, 0x85);
    EXPECT_EQ(reply->header, "1011");
    EXPECT_EQ(reply->status, "00");
    EXPECT_EQ(reply->data, "HALVEX V2.07 #05");
    EXPECT_TRUE(reply->checksumRight);

    ASSERT_TRUE(tool.send(test::requestFrame(0x8C, "C00")));
    // C00 is the letter-form FRAM size request, and 0001 is the code for fram=2048.
    const auto size = test::readReply(*tool.readFrame(kBound), RequestForm::Letter);
    ASSERT_TRUE(size);
    EXPECT_EQ(size->data, "0001");

    // SIGTERM must end the simulator with exit code 0.
    EXPECT_EQ(sim.stop(SIGTERM), 0);
}

TEST(JukeboxSimProgram, AFaultThatStrikesOnceLetsTheRetrySucceed) {
    // badcrc@1011#once spoils the checksum of the first 1011 reply only. The data is right both
    // times, so a retry by the tool succeeds.
    SimProcess sim({"controller:5:halvex:badcrc@1011#once"});
    const std::string path = withoutNewline(sim.firstLine());
    test::TerminalClient tool(path);
    ASSERT_TRUE(tool.isOpen()) << path;
    for (bool checksumRight : {false, true}) {
        ASSERT_TRUE(tool.send(test::requestFrame(0x85, "1011")));
        const auto frame = tool.readFrame(kBound);
        ASSERT_TRUE(frame);
        const auto reply = test::readReply(*frame, RequestForm::Numeric);
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->checksumRight, checksumRight);
        EXPECT_EQ(reply->data, "HALVEX V2.07 #05");
    }
    EXPECT_EQ(sim.stop(SIGTERM), 0);
}

TEST(JukeboxSimProgram, LinkIsMadeReplacedAndRemoved) {
    // The directory name includes the process id, so runs at the same time do not share it.
    const auto dir = std::filesystem::temp_directory_path() / ("jukebox-sim-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto link = dir / "jukebox";
    // A dangling link already stands at the path, and the simulator must replace it.
    std::filesystem::create_symlink("/nonexistent/old-target", link);

    SimProcess sim({"--link", link.string(), "controller:0:irlend"});
    const std::string path = withoutNewline(sim.firstLine());
    ASSERT_TRUE(std::filesystem::is_symlink(link));
    // The link points to the same terminal path that was printed on the first line.
    EXPECT_EQ(std::filesystem::read_symlink(link).string(), path);

    test::TerminalClient tool(link.string());
    ASSERT_TRUE(tool.isOpen());
    ASSERT_TRUE(tool.send(test::requestFrame(0x80, "1020")));
    const auto reply = test::readReply(*tool.readFrame(kBound), RequestForm::Numeric);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->data, "050500");

    EXPECT_EQ(sim.stop(SIGINT), 0);
    // symlink_status is used because exists() follows the link, and would also be false for a
    // dangling link left behind.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(link)));
    std::filesystem::remove_all(dir);
}

TEST(JukeboxSimProgram, RefusesToReplaceARegularFile) {
    const auto dir = std::filesystem::temp_directory_path() / ("jukebox-sim-test-file-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto file = dir / "precious";
    {
        std::FILE* f = std::fopen(file.c_str(), "w");
        // "keep me" is 7 bytes; the check below uses that size to show the file was not rewritten.
        std::fputs("keep me", f);
        std::fclose(f);
    }

    SimProcess sim({"--link", file.string(), "controller:0:irlend"});
    // A refused link path gives exit code 1, which is kept apart from code 2 for a bad device
    // description.
    EXPECT_EQ(sim.waitForExit(), 1);
    EXPECT_NE(sim.errText().find("not a symbolic link"), std::string::npos) << sim.errText();
    EXPECT_TRUE(std::filesystem::is_regular_file(file));
    EXPECT_EQ(std::filesystem::file_size(file), 7u);
    std::filesystem::remove_all(dir);
}

TEST(JukeboxSimProgram, BadDeviceGivesAMessageAndExitCodeTwo) {
    // An unknown kind makes the program exit with 2 and name the allowed kinds on standard error.
    SimProcess sim({"controller:5:tessiva"});
    EXPECT_EQ(sim.waitForExit(), 2);
    EXPECT_NE(sim.errText().find("KIND must be irlend, halvex or jostra"), std::string::npos) << sim.errText();
}

TEST(JukeboxSimProgram, HelpDescribesTheDevices) {
    SimProcess sim({"--help"});
    // --help writes its usage to standard output and ends with exit code 0.
    const std::string first = sim.firstLine();
    EXPECT_TRUE(first.starts_with("Usage: jukebox-sim")) << first;
    EXPECT_EQ(sim.waitForExit(), 0);
}

}  // namespace
}  // namespace sim
