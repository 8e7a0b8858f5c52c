// The serial port as the device and the technician meet it: bytes on the wire, modem
// lines, chunks handed to the owner, message boxes and the debug trace.

#include <cctype>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <stdlib.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <numeric>
#include <vector>

#include "platform/Debug.h"
#include "platform/TextFormat.h"
#include "platform/comm/DeviceUsers.h"
#include "platform/comm/PortOpener.h"
#include "platform/comm/VirtualWire.h"
#include "resources/ids/ProfileIds.h"
#include "resources/ids/SerialIds.h"
#include "resources/ids/ShellIds.h"
#include "serial/V24.h"
#include "serial/testing/SerialAppTest.h"
#include "serial/testing/TestWire.h"

namespace serial {
namespace {

using Bytes = std::vector<std::uint8_t>;
using platform::comm::kErrorFrame;
using testing::TestWire;

// A port that takes every chunk as it comes and remembers it.
class RecordingPort final : public V24 {
public:
    ~RecordingPort() { TerminateThread(); }

    void CommEvent() override {
        std::uint8_t buffer[512];
        const std::size_t n = TakeReceived(buffer);
        std::lock_guard lock(mutex_);
        chunks_.emplace_back(buffer, buffer + n);
    }

    int goneReports() const { return goneReports_.load(); }

    std::vector<Bytes> chunks() const {
        std::lock_guard lock(mutex_);
        return chunks_;
    }
    std::size_t receivedCount() const {
        std::lock_guard lock(mutex_);
        return std::accumulate(chunks_.begin(), chunks_.end(), std::size_t{0},
                               [](std::size_t sum, const Bytes& c) { return sum + c.size(); });
    }

protected:
    void PortGone() override { ++goneReports_; }

private:
    mutable std::mutex mutex_;
    std::vector<Bytes> chunks_;
    std::atomic<int> goneReports_{0};
};

class V24Test : public testing::SerialAppTest {
protected:
    V24Test() { TestWire::pointComAt(winApp()); }

    std::vector<platform::MessageBoxRequest> boxesWithCaption(std::uint32_t captionId) const {
        std::vector<platform::MessageBoxRequest> found;
        for (const auto& box : shell.boxes()) {
            if (box.caption == text(captionId)) found.push_back(box);
        }
        return found;
    }

    TestWire wire;
};

TEST_F(V24Test, BurstOf200BytesArrivesInChunksOfAtMost80EachFollowedByOneCommEvent) {
    RecordingPort port;
    ASSERT_TRUE(port.Open());
    Bytes sent(200);
    std::iota(sent.begin(), sent.end(), std::uint8_t{1});
    ASSERT_EQ(wire.farEnd().write(sent), sent.size());

    pumpUntil([&] { return port.receivedCount() == sent.size(); });
    Bytes joined;
    for (const Bytes& chunk : port.chunks()) {
        EXPECT_GE(chunk.size(), 1u);
        EXPECT_LE(chunk.size(), V24::kChunkSize);
        joined.insert(joined.end(), chunk.begin(), chunk.end());
    }
    EXPECT_EQ(joined, sent);
    EXPECT_GE(port.chunks().size(), 3u);
}

TEST_F(V24Test, WritesBlocksAndDrivesDtrBeforeRts) {
    RecordingPort port;
    ASSERT_TRUE(port.Open());
    const Bytes block{0x85, '1', '0', '1', '1'};
    EXPECT_EQ(port.WriteBlock(block), block.size());
    Bytes heard(block.size());
    ASSERT_EQ(wire.farEnd().waitReceive(std::chrono::seconds(10)), platform::comm::WaitResult::Received);
    EXPECT_EQ(wire.farEnd().read(heard), block.size());
    EXPECT_EQ(heard, block);

    EXPECT_TRUE(port.SetLines(false, true));
    EXPECT_FALSE(wire.farEnd().peerDtr());
    EXPECT_TRUE(wire.farEnd().peerRts());
    EXPECT_TRUE(port.SetLines(true, false));
    EXPECT_TRUE(wire.farEnd().peerDtr());
    EXPECT_FALSE(wire.farEnd().peerRts());
}

TEST_F(V24Test, TerminateThreadClosesThePortWithItsTraceAndIsSafeTwice) {
    RecordingPort never;
    platform::DebugCapture idle;
    never.TerminateThread();
    EXPECT_TRUE(idle.lines().empty());

    RecordingPort port;
    ASSERT_TRUE(port.Open());
    EXPECT_TRUE(wire.taken());
    platform::DebugCapture capture;
    port.TerminateThread();
    port.TerminateThread();
    EXPECT_EQ(capture.lines(), (std::vector<std::string>{"V24::TerminateThread: Terminating WatchThread\n",
                                                         "V24::TerminateThread: WatchThread terminated\n"}));
    EXPECT_FALSE(port.IsOpen());
    // The far end sees the line cut once the port is closed.
    EXPECT_EQ(wire.farEnd().waitReceive(std::chrono::seconds(10)), platform::comm::WaitResult::Gone);
    EXPECT_EQ(port.WriteBlock(Bytes{1, 2}), 0u);
}

// The profile decides the port and whether line errors reach the technician.
struct ProfileCase {
    const char* name;
    std::optional<int> comNumber;   // the port value, absent when empty
    std::optional<int> showErrors;  // the show-errors value, absent when empty
    bool errorsShown;
};

class V24ProfileTest : public V24Test, public ::testing::WithParamInterface<ProfileCase> {};

TEST_P(V24ProfileTest, OpensTheNamedPortAndShowsReadErrorsOnlyWhenAskedTo) {
    const ProfileCase& c = GetParam();
    if (c.comNumber) {
        winApp().writeProfileInt(text(ids::kIdsSectionInterface), text(ids::kIdsValuePort), *c.comNumber);
        TestWire::pointComAt(winApp(), *c.comNumber);
    }
    if (c.showErrors)
        winApp().writeProfileInt(text(ids::kIdsSectionInterface), text(ids::kIdsValueShowErrors), *c.showErrors);

    RecordingPort port;
    ASSERT_TRUE(port.Open());
    EXPECT_EQ(port.PortName(), TestWire::kPortName);
    EXPECT_EQ(port.ShowsErrors(), c.errorsShown);

    wire.toolEnd().injectLineErrors(kErrorFrame);
    ASSERT_EQ(wire.farEnd().write(Bytes{'A'}), 1u);
    pumpUntil([&] { return port.receivedCount() == 1; });
    const auto boxes = boxesWithCaption(ids::kIdsLineErrorCaption);
    if (c.errorsShown) {
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, "Error Code 0x8");
        EXPECT_EQ(boxes[0].owner, 0u);
    } else {
        EXPECT_TRUE(boxes.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Settings, V24ProfileTest,
                         ::testing::Values(ProfileCase{"NoValuesMeanCom1AndErrorsShown", {}, {}, true},
                                           ProfileCase{"ShowErrorsOne", 1, 1, true},
                                           ProfileCase{"ShowErrorsTwoHidesThem", 1, 2, false},
                                           ProfileCase{"ShowErrorsZeroHidesThem", 1, 0, false},
                                           ProfileCase{"Com3FromTheTable", 3, {}, true}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(V24Test, ShortWriteShowsTheLineErrorBits) {
    TestWire small({.capacity = 16});  // takes over the scheme from the fixture's wire
    RecordingPort port;
    ASSERT_TRUE(port.Open());
    small.toolEnd().injectLineErrors(kErrorFrame | platform::comm::kErrorOverrun);
    // The far end reads nothing: the write gives up after its time-out.
    EXPECT_EQ(port.WriteBlock(Bytes(64, 'x')), 16u);
    const auto boxes = boxesWithCaption(ids::kIdsLineErrorCaption);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Error Code 0xA");
}

// A pseudo-terminal whose slave the test names as COM1.
class PseudoTerminal {
public:
    PseudoTerminal() {
        master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (master_ >= 0 && ::grantpt(master_) == 0 && ::unlockpt(master_) == 0) slave_ = ::ptsname(master_);
    }
    ~PseudoTerminal() {
        if (master_ >= 0) ::close(master_);
    }
    const std::string& slavePath() const { return slave_; }

private:
    int master_ = -1;
    std::string slave_;
};

TEST_F(V24Test, PortHeldByAnotherOpenerFailsWithTheMessageNamingDeviceAndReason) {
    PseudoTerminal pty;
    ASSERT_FALSE(pty.slavePath().empty());
    winApp().writeProfileString("Ports", "COM1", pty.slavePath());
    auto holder = platform::comm::openPort(pty.slavePath());
    ASSERT_TRUE(holder);
    const auto refused = platform::comm::openPort(pty.slavePath());
    ASSERT_FALSE(refused);
    ASSERT_EQ(refused.error().kind, platform::comm::OpenErrorKind::InUse);

    RecordingPort port;
    EXPECT_FALSE(port.Open());
    EXPECT_FALSE(port.IsOpen());
    const auto boxes = shell.boxes();
    ASSERT_EQ(boxes.size(), 1u);
    std::string reason = refused.error().message;
    reason[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(reason[0])));
    EXPECT_EQ(boxes[0].text, text(ids::kIdsPortOpenFailed) + "\n\n" + reason);
    EXPECT_EQ(boxes[0].caption, text(ids::kIdsAppCaption));
    EXPECT_EQ(boxes[0].icon, platform::MessageIcon::Error);
    EXPECT_EQ(boxes[0].owner, 0u);
}

// A program that reads the device without any lock (a terminal program, a cat) would take
// the replies: the port is refused, and the box names the program and its process id.
TEST_F(V24Test, PortReadByAnotherProgramNamesItInTheBox) {
    PseudoTerminal pty;
    ASSERT_FALSE(pty.slavePath().empty());
    winApp().writeProfileString("Ports", "COM1", pty.slavePath());
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t reader = ::fork();
    if (reader == 0) {
        // Only the reader's own descriptors: not the test's master side of the terminal.
        for (int fd = 3; fd < 1024; ++fd) {
            if (fd != ready[1]) ::close(fd);
        }
        (void)::open(pty.slavePath().c_str(), O_RDONLY | O_NOCTTY);
        (void)::write(ready[1], "r", 1);
        for (;;) ::pause();
    }
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    const std::string holder =
        platform::comm::describe({{platform::comm::programName(reader), static_cast<int>(reader)}});
    RecordingPort port;
    EXPECT_FALSE(port.Open());
    ::kill(reader, SIGKILL);
    ::waitpid(reader, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);
    const auto boxes = shell.boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, text(ids::kIdsPortOpenFailed) + "\n\n" +
                                 platform::formatText(text(ids::kIdsPortReasonInUseBy), pty.slavePath(), holder));
    EXPECT_NE(holder.find(" (process " + std::to_string(reader) + ")"), std::string::npos) << holder;
}

// No permission: the box carries the cause and remedy the port layer found for this
// device and this user.
TEST_F(V24Test, NoPermissionBoxGivesTheCauseTheDeviceShows) {
    const std::string advice = "the user tech is not in the device's group uucp (crw-rw---- root uucp): ...";
    platform::comm::registerScheme("denied", [&](const std::string&) -> platform::comm::OpenResult {
        return platform::failure(platform::comm::OpenError{
            platform::comm::OpenErrorKind::NoPermission, "device denied:x: no permission: " + advice, {}, advice});
    });
    winApp().writeProfileString("Ports", "COM1", "denied:x");
    RecordingPort port;
    EXPECT_FALSE(port.Open());
    platform::comm::unregisterScheme("denied");
    const auto boxes = shell.boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, text(ids::kIdsPortOpenFailed) + "\n\nDevice denied:x: no permission: " + advice);
}

TEST_F(V24Test, ComNumberWithoutADeviceFailsWithAMessage) {
    winApp().writeProfileInt(text(ids::kIdsSectionInterface), text(ids::kIdsValuePort), 9);
    RecordingPort port;
    EXPECT_FALSE(port.Open());
    const auto boxes = shell.boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, text(ids::kIdsPortOpenFailed) + "\n\nCOM9 has no device: choose a port from COM1 to COM4");
}

// A device that opens but does not take 9600 8N1: everything else as a wire end does.
class RefusingSettings final : public platform::comm::CommPort {
public:
    platform::Result<void> configure(const platform::comm::LineSettings&) override {
        return platform::failure("Input/output error");
    }
    bool setDtr(bool on) override { return end_->setDtr(on); }
    bool setRts(bool on) override { return end_->setRts(on); }
    platform::comm::WaitResult waitReceive(std::chrono::milliseconds bound) override {
        return end_->waitReceive(bound);
    }
    void wake() override { end_->wake(); }
    std::size_t bytesWaiting() override { return end_->bytesWaiting(); }
    std::size_t read(std::span<std::uint8_t> out) override { return end_->read(out); }
    std::size_t write(std::span<const std::uint8_t> data, std::chrono::milliseconds timeout) override {
        return end_->write(data, timeout);
    }
    void purge() override { end_->purge(); }
    std::uint32_t takeErrors() override { return end_->takeErrors(); }

private:
    platform::comm::VirtualWirePair wire_ = platform::comm::makeVirtualWire();
    std::unique_ptr<platform::comm::VirtualWireEnd> end_ = std::move(wire_.first);
};

// The technician is told, as for a port that cannot be opened, and no line is left open.
TEST_F(V24Test, PortThatRefusesTheLineSettingsFailsWithTheMessageNamingDeviceAndReason) {
    platform::comm::registerScheme("refusing", [](const std::string&) -> platform::comm::OpenResult {
        return std::unique_ptr<platform::comm::CommPort>(std::make_unique<RefusingSettings>());
    });
    winApp().writeProfileString("Ports", "COM1", "refusing:port");
    RecordingPort port;
    EXPECT_FALSE(port.Open());
    EXPECT_FALSE(port.IsOpen());
    platform::comm::unregisterScheme("refusing");
    const auto boxes = shell.boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, text(ids::kIdsPortOpenFailed) + "\n\n" +
                                 platform::formatText(text(ids::kIdsPortReasonSettingsRefused), "refusing:port",
                                                      "Input/output error"));
    EXPECT_EQ(boxes[0].icon, platform::MessageIcon::Error);
}

TEST_F(V24Test, SecondLineOnTheSamePortIsRefused) {
    RecordingPort first;
    ASSERT_TRUE(first.Open());
    RecordingPort second;
    EXPECT_FALSE(second.Open());
    ASSERT_EQ(shell.boxes().size(), 1u);
    EXPECT_NE(shell.boxes()[0].text.find("in use"), std::string::npos);
}

// The port tells its line once; the function that ends for it shows the box, which names
// the device.
TEST_F(V24Test, UnpluggedAdapterIsReportedOnceAndTheLineStillCloses) {
    RecordingPort port;
    ASSERT_TRUE(port.Open());
    wire.farEnd().unplug();
    pumpUntil([&] { return port.goneReports() > 0; });
    EXPECT_TRUE(port.IsGone());
    EXPECT_EQ(port.WriteBlock(Bytes{0x85, '1'}), 0u);
    EXPECT_TRUE(shell.boxes().empty());
    port.TellGone(0);
    port.TerminateThread();
    EXPECT_EQ(port.goneReports(), 1);
    const auto boxes = boxesWithCaption(ids::kIdsLineErrorCaption);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.find("test:wire has gone: adapter unplugged?"), std::string::npos);
}

}  // namespace
}  // namespace serial
