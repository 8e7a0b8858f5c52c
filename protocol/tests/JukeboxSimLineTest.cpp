// The controller line against the jukebox-sim program over a real pseudo-terminal: the
// termios port, the watch thread and the line together, as a technician's demo runs.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "LineTestSupport.h"
#include "protocol/OpenControllerLine.h"
#include "protocol/ReplyFrame.h"
#include "serial/PortTableProfile.h"
#include "serial/testing/SerialAppTest.h"

extern char** environ;

namespace protocol::testing {
namespace {

// jukebox-sim started with the given devices; its terminal's path is the first line it prints.
class JukeboxSimProcess {
public:
    explicit JukeboxSimProcess(std::vector<std::string> devices) {
        int out[2];
        if (::pipe2(out, O_CLOEXEC) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        devices.insert(devices.begin(), JUKEBOX_SIM_PATH);
        std::vector<char*> argv;
        for (std::string& arg : devices) argv.push_back(arg.data());
        argv.push_back(nullptr);
        if (::posix_spawn(&pid_, JUKEBOX_SIM_PATH, &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        out_ = out[0];
    }
    ~JukeboxSimProcess() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
        if (out_ >= 0) ::close(out_);
    }

    // The terminal path, or empty when nothing came within ten seconds.
    std::string terminalPath() {
        std::string line;
        char c = 0;
        while (pid_ > 0) {
            pollfd p{out_, POLLIN, 0};
            if (::poll(&p, 1, 10'000) <= 0 || ::read(out_, &c, 1) != 1 || c == '\n') break;
            line += c;
        }
        return c == '\n' ? line : std::string();
    }

private:
    pid_t pid_ = -1;
    int out_ = -1;
};

class JukeboxSimLineTest : public serial::testing::SerialAppTest {};

TEST_F(JukeboxSimLineTest, IdentityAndFramSizeComeBackOverThePseudoTerminal) {
    JukeboxSimProcess sim({"controller:5:halvex", "controller:12:jostra:fram=2048"});
    const std::string path = sim.terminalPath();
    ASSERT_FALSE(path.empty());
    winApp().writeProfileString(std::string(serial::kPortTableSection), serial::portTableKey(1), path);

    LineOwner owner;
    ASSERT_TRUE(owner.create());
    JB_V24* line = openControllerLine(owner.handle(), {});  // a pseudo-terminal refuses DTR and RTS: no matter
    ASSERT_NE(line, nullptr);

    line->SendMessage(Bytes{0x85, '1', '0', '1', '1'});
    pumpUntil([&] { return !owner.frames.empty() || !owner.errors.empty(); });
    ASSERT_EQ(owner.frames.size(), 1u);
    EXPECT_EQ(ReplyFrame(owner.frames[0]).data(), "HALVEX V2.07 #05");

    // A second request on the same line, to the other controller.
    line->SendMessage(Bytes{0x8C, 'C', '0', '0'});
    pumpUntil([&] { return owner.frames.size() == 2 || !owner.errors.empty(); });
    ASSERT_EQ(owner.frames.size(), 2u);
    EXPECT_EQ(ReplyFrame(owner.frames[1]).data(), "0001");

    owner.destroyWindow();
    EXPECT_TRUE(Line::openLines().empty());
    EXPECT_TRUE(shell.boxes().empty());
}

}  // namespace
}  // namespace protocol::testing
