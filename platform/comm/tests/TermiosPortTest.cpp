/*
 * Checks TermiosPort against a pseudo-terminal. The test holds the master side as the device, and
 * the port opens the slave path. The tests cover open errors and one-opener-at-a-time, the raw
 * 9600 8N1 settings with parity marking, and configure. They also cover reading in pieces, the
 * bounded receive queue, writing with time-outs and XON/XOFF holds, and how wake and hang-up end
 * waits.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <termios.h>
#include <unistd.h>

#include <future>

#include "PortTestSupport.h"
#include "PtyMaster.h"
#include "platform/comm/TermiosPort.h"

namespace platform::comm {
namespace {

using namespace std::chrono_literals;
using test::Bytes;
using test::kGenerous;
using test::PtyMaster;
using test::readAll;
using test::sequence;
using test::waitEndedBy;

// Uses EXPECT rather than ASSERT because gtest's ASSERT macros only work in functions returning
// void. On failure it logs the error message and returns null.
std::unique_ptr<CommPort> openOrFail(const std::string& path) {
    OpenResult result = TermiosPort::open(path);
    EXPECT_TRUE(result) << result.error().message;
    return result ? std::move(result).value() : nullptr;
}

class TermiosPortTest : public ::testing::Test {
protected:
    PtyMaster master;
    // Members are built in declaration order, so the master exists before openOrFail reads its
    // slave path.
    std::unique_ptr<CommPort> port = openOrFail(master.slavePath());
};

// While the first port lives, a second open is refused as InUse. Destroying the first port makes
// the path openable again.
TEST(TermiosPortOpen, SecondOpenerIsRefusedAsInUseUntilTheFirstCloses) {
    PtyMaster master;
    auto first = openOrFail(master.slavePath());
    OpenResult second = TermiosPort::open(master.slavePath());
    ASSERT_FALSE(second);
    EXPECT_EQ(second.error().kind, OpenErrorKind::InUse);
    EXPECT_EQ(second.error().message, "device " + master.slavePath() + " is in use by another program or line");

    first.reset();
    EXPECT_TRUE(TermiosPort::open(master.slavePath()));
}

TEST(TermiosPortOpen, MissingDeviceSaysItDoesNotExist) {
    OpenResult result = TermiosPort::open("/dev/ttyUSB_not_here");
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().kind, OpenErrorKind::DoesNotExist);
    EXPECT_EQ(result.error().message, "device /dev/ttyUSB_not_here does not exist: is the adapter plugged in?");
}

TEST(TermiosPortOpen, SomethingThatIsNotATerminalIsRefused) {
    // /dev/null opens fine but is not a terminal, so the kind is NotSerialPort rather than
    // DoesNotExist.
    OpenResult result = TermiosPort::open("/dev/null");
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().kind, OpenErrorKind::NotSerialPort);
    EXPECT_EQ(result.error().message, "device /dev/null is not a serial port");
}

// A freshly opened port must be raw: no canonical mode, echo, signals, output processing, CR
// mapping, bit stripping or software flow control. INPCK and PARMRK are set, so bytes with errors
// arrive marked with 0xFF 0x00.
TEST_F(TermiosPortTest, OpensRaw9600EightNoneOneWithParityMarking) {
    termios t{};
    ASSERT_EQ(::tcgetattr(master.fd(), &t), 0);  // the master reports the slave's settings
    EXPECT_EQ(cfgetospeed(&t), B9600);
    EXPECT_EQ(cfgetispeed(&t), B9600);
    EXPECT_EQ(t.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
    EXPECT_EQ(t.c_cflag & (PARENB | CSTOPB | CRTSCTS), 0U);
    EXPECT_EQ(t.c_iflag & (INPCK | PARMRK), static_cast<tcflag_t>(INPCK | PARMRK));
    EXPECT_EQ(t.c_iflag & (IXON | IXOFF | ISTRIP | ICRNL), 0U);
    EXPECT_EQ(t.c_lflag & (ICANON | ECHO | ISIG), 0U);
    EXPECT_EQ(t.c_oflag & OPOST, 0U);
}

TEST_F(TermiosPortTest, ConfigureAppliesOtherFramingAndRefusesImpossibleSettings) {
    // 19200 baud, 7E2 is accepted, and the pseudo-terminal reflects the speed and the two stop
    // bits.
    ASSERT_TRUE(port->configure({.baud = 19200, .dataBits = 7, .parity = 'E', .stopBits = 2}));
    termios t{};
    ASSERT_EQ(::tcgetattr(master.fd(), &t), 0);
    EXPECT_EQ(cfgetospeed(&t), B19200);
    // A pseudo-terminal always keeps 8 bits without parity; the stop bits it takes.
    EXPECT_EQ(t.c_cflag & CSTOPB, static_cast<tcflag_t>(CSTOPB));

    // Each of these sets one out-of-range field and leaves the rest at their defaults, and each
    // must be refused.
    EXPECT_FALSE(port->configure({.baud = 12345}));
    EXPECT_FALSE(port->configure({.parity = 'X'}));
    EXPECT_FALSE(port->configure({.dataBits = 9}));
    EXPECT_FALSE(port->configure({.stopBits = 3}));
    ASSERT_EQ(::tcgetattr(master.fd(), &t), 0);
    EXPECT_EQ(cfgetospeed(&t), B19200);  // a refused configure changes nothing
}

TEST_F(TermiosPortTest, ModemLinesAreRefusedOnAPseudoTerminal) {
    // A pseudo-terminal has no DTR or RTS, so every set call reports failure whether raising or
    // lowering.
    EXPECT_FALSE(port->setDtr(true));
    EXPECT_FALSE(port->setDtr(false));
    EXPECT_FALSE(port->setRts(true));
    EXPECT_FALSE(port->setRts(false));
}

TEST_F(TermiosPortTest, BytesFromTheDeviceAreReceivedUnchanged) {
    // Including the parity-mark escape and the flow-control characters, which are plain
    // data while XON/XOFF is off.
    const Bytes sent{'h', 'i', 0xFF, 0x00, 0x13, 0x11, 0xFF, 0xFF, 0x0D, 0x0A, 0x00};
    // With XON/XOFF off, the port returns the 0xFF escapes and flow characters exactly as they
    // were sent.
    master.send(sent);
    EXPECT_EQ(port->waitReceive(kGenerous), WaitResult::Received);
    EXPECT_EQ(readAll(*port, sent.size()), sent);
    EXPECT_EQ(port->takeErrors(), 0U);  // a pseudo-terminal reports no line errors
}

TEST_F(TermiosPortTest, TwoHundredBytesAreReadInPiecesOfEighty) {
    const Bytes sent = sequence(200);
    master.send(sent);
    const auto deadline = std::chrono::steady_clock::now() + kGenerous;
    // One Received can come before all 200 bytes arrive, so this polls in 100 ms waits up to the
    // generous deadline.
    while (port->bytesWaiting() < 200 && std::chrono::steady_clock::now() < deadline) {
        port->waitReceive(100ms);
    }
    ASSERT_EQ(port->bytesWaiting(), 200U);
    Bytes got;
    std::vector<std::size_t> pieces;
    std::array<std::uint8_t, 80> buffer{};
    while (std::size_t n = port->read(buffer)) {
        pieces.push_back(n);
        got.insert(got.end(), buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(n));
    }
    // All 200 were waiting, so only the 80-byte buffer limits each piece: 80 + 80 + 40.
    EXPECT_EQ(pieces, (std::vector<std::size_t>{80, 80, 40}));
    EXPECT_EQ(got, sent);
    // Once drained, a zero wait times out at once, so no readiness is left over.
    EXPECT_EQ(port->waitReceive(0ms), WaitResult::TimedOut);
}

TEST_F(TermiosPortTest, ReceiveQueueHoldsWhatTheDriverQueueHoldsAndLosesNothingBeyond) {
    // The device streams as much as the pseudo-terminal takes without a reader.
    ASSERT_EQ(::fcntl(master.fd(), F_SETFL, ::fcntl(master.fd(), F_GETFL) | O_NONBLOCK), 0);
    const Bytes stream = sequence(256 * 1024);
    std::size_t sent = 0;
    // The master is non-blocking, so this loop stops when the pseudo-terminal takes no more. sent
    // is what the kernel buffered.
    for (ssize_t n = 0; (n = ::write(master.fd(), stream.data() + sent, stream.size() - sent)) > 0;) {
        sent += static_cast<std::size_t>(n);
    }
    ASSERT_GT(sent, 2 * TermiosPort::kReceiveQueueSize) << "the stream must exceed the queue to show its bound";

    const auto deadline = std::chrono::steady_clock::now() + kGenerous;
    // The port holds at most kReceiveQueueSize bytes. The loop waits until it is full.
    while (port->bytesWaiting() < TermiosPort::kReceiveQueueSize && std::chrono::steady_clock::now() < deadline) {
        port->waitReceive(100ms);
    }
    EXPECT_EQ(port->bytesWaiting(), TermiosPort::kReceiveQueueSize);
    // Reading on gives back every sent byte in order. Bytes beyond the queue waited in the driver
    // and were not dropped.
    EXPECT_EQ(readAll(*port, sent), Bytes(stream.begin(), stream.begin() + static_cast<std::ptrdiff_t>(sent)));
}

TEST_F(TermiosPortTest, WritesReachTheDevice) {
    const Bytes sent = sequence(100);
    EXPECT_EQ(port->write(sent), sent.size());
    EXPECT_EQ(master.receive(sent.size(), kGenerous), sent);
}

TEST_F(TermiosPortTest, WakeEndsAWaitAtOnceAndAlsoTheNextOne) {
    // A wake during a wait ends that wait as Woken.
    ASSERT_EQ(waitEndedBy(*port, [&] { port->wake(); }), WaitResult::Woken);

    // A wake with no wait running is kept: the next wait ends at once as Woken. Only that one
    // does, since the zero wait after it times out.
    port->wake();
    EXPECT_EQ(port->waitReceive(60s), WaitResult::Woken);
    EXPECT_EQ(port->waitReceive(0ms), WaitResult::TimedOut);
}

TEST_F(TermiosPortTest, HangUpIsReportedOnceAndLaterWaitsDoNotSpin) {
    // Closing the master hangs up the slave, and the running wait ends as Gone.
    ASSERT_EQ(waitEndedBy(*port, [&] { master.close(); }), WaitResult::Gone);

    // Later waits keep saying Gone, each after its bound, without burning the processor.
    test::expectGoneWaitsDoNotSpin(*port);

    // A pending wake does not hide the hang-up; the wait still says Gone, and writes send nothing.
    port->wake();
    EXPECT_EQ(port->waitReceive(60s), WaitResult::Gone);
    EXPECT_EQ(port->write(Bytes{1, 2, 3}), 0U);
    EXPECT_EQ(port->bytesWaiting(), 0U);
}

TEST_F(TermiosPortTest, HangUpNoticedByAWriteIsStillReportedByTheNextWait) {
    master.close();
    // The write meets the hang-up first and returns 0. The next waits still report Gone, more than
    // once.
    EXPECT_EQ(port->write(Bytes{1, 2, 3}), 0U);
    EXPECT_EQ(port->waitReceive(60s), WaitResult::Gone);
    EXPECT_EQ(port->waitReceive(10ms), WaitResult::Gone);
}

TEST_F(TermiosPortTest, WriteGivesUpAfterItsTimeOutWithThePartialCount) {
    // The device never reads: the pseudo-terminal's buffers fill and the write stops.
    const Bytes block(1 << 20, 0x55);
    // The 1 MiB block stops partway after 200 ms. The master can read exactly the count written,
    // and no further bytes follow.
    const std::size_t written = port->write(block, 200ms);
    EXPECT_GT(written, 0U);
    EXPECT_LT(written, block.size());
    EXPECT_EQ(master.receive(written, kGenerous).size(), written);
    EXPECT_TRUE(master.quietFor(100ms));
}

TEST_F(TermiosPortTest, PurgeDiscardsWhatWasReceived) {
    master.send(sequence(50));
    ASSERT_EQ(port->waitReceive(kGenerous), WaitResult::Received);
    port->purge();
    EXPECT_EQ(port->bytesWaiting(), 0U);
    // Data arriving after purge is received normally.
    master.send(Bytes{7});
    EXPECT_EQ(readAll(*port, 1), Bytes{7});
}

TEST_F(TermiosPortTest, XoffFromTheDeviceHoldsWritesUntilXon) {
    ASSERT_TRUE(port->configure({.xonXoffOutput = true}));
    master.send(Bytes{'A', 0x13, 'B'});
    // XOFF from the device holds writes. This one returns 0 after its 100 ms, and nothing reaches
    // the master.
    EXPECT_EQ(port->write(Bytes{1, 2, 3}, 100ms), 0U);
    EXPECT_TRUE(master.quietFor(50ms));

    // A second write on another thread stays held while the master watches for 100 ms.
    auto writing = std::async(std::launch::async, [&] { return port->write(sequence(64), kGenerous); });
    EXPECT_TRUE(master.quietFor(100ms));
    // XON releases it, and all 64 bytes go through. 'C' after XON is ordinary data.
    master.send(Bytes{0x11, 'C'});
    EXPECT_EQ(writing.get(), 64U);
    EXPECT_EQ(master.receive(64, kGenerous), sequence(64));

    // The flow-control characters were commands, not data.
    EXPECT_EQ(readAll(*port, 3), (Bytes{'A', 'B', 'C'}));
}

TEST_F(TermiosPortTest, DataFoundByAWriterWatchingForXoffWakesTheReader) {
    ASSERT_TRUE(port->configure({.xonXoffOutput = true}));
    const auto ended = waitEndedBy(*port, [&] {
        master.send(Bytes{'x'});
        // The writer may take the byte off the driver before the waiting thread sees it.
        port->write(Bytes{1}, 100ms);
    });
    // The writer, checking input for XOFF, may take the 'x' off the driver first. The waiting
    // thread must still end as Received, and the byte must remain readable.
    ASSERT_EQ(ended, WaitResult::Received);
    EXPECT_EQ(readAll(*port, 1), Bytes{'x'});
}

}  // namespace
}  // namespace platform::comm
