/*
 * Checks the in-memory wire that makeVirtualWire returns as two connected ports, here called tool
 * and device. What one writes the other reads. Each sees the other's DTR, RTS and XON/XOFF output
 * setting. XON/XOFF holds, baud-rate pacing, injected line errors, purge, wake and unplug follow
 * the same wait and read rules the termios port tests check. Options to makeVirtualWire set a
 * buffer capacity and turn pacing on.
 */
#include <gtest/gtest.h>

#include <functional>
#include <future>
#include <thread>

#include "PortTestSupport.h"
#include "platform/comm/VirtualWire.h"

namespace platform::comm {
namespace {

using namespace std::chrono_literals;
using test::Bytes;
using test::kGenerous;
using test::readAll;
using test::sequence;
using test::waitEndedBy;

TEST(VirtualWire, BytesTravelBothWays) {
    auto [tool, device] = makeVirtualWire();
    // A fresh wire has nothing waiting, so a zero wait times out at once.
    EXPECT_EQ(tool->waitReceive(0ms), WaitResult::TimedOut);
    EXPECT_EQ(tool->write(Bytes{1, 2, 3}), 3U);
    EXPECT_EQ(device->waitReceive(kGenerous), WaitResult::Received);
    EXPECT_EQ(readAll(*device, 3), (Bytes{1, 2, 3}));
    EXPECT_EQ(device->write(Bytes{0x13, 0x11, 0xFF}), 3U);  // plain data without XON/XOFF
    EXPECT_EQ(readAll(*tool, 3), (Bytes{0x13, 0x11, 0xFF}));
}

TEST(VirtualWire, TwoHundredBytesAreReadInPiecesOfEighty) {
    auto [tool, device] = makeVirtualWire();
    ASSERT_EQ(device->write(sequence(200)), 200U);
    // Unpaced, a write is in the peer's queue by the time it returns, so all 200 bytes wait at
    // once.
    ASSERT_EQ(tool->bytesWaiting(), 200U);
    std::vector<std::size_t> pieces;
    Bytes got;
    std::array<std::uint8_t, 80> buffer{};
    while (std::size_t n = tool->read(buffer)) {
        pieces.push_back(n);
        got.insert(got.end(), buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(n));
    }
    EXPECT_EQ(pieces, (std::vector<std::size_t>{80, 80, 40}));
    EXPECT_EQ(got, sequence(200));
}

TEST(VirtualWire, ModemLinesAreVisibleAtThePeer) {
    auto [tool, device] = makeVirtualWire();
    EXPECT_FALSE(device->peerDtr());
    EXPECT_FALSE(device->peerRts());
    struct Case {
        bool dtr;
        bool rts;
    };
    // The cases walk all four DTR and RTS combinations and end with both low.
    for (const Case c : {Case{true, false}, Case{false, true}, Case{true, true}, Case{false, false}}) {
        EXPECT_TRUE(tool->setDtr(c.dtr));
        EXPECT_TRUE(tool->setRts(c.rts));
        EXPECT_EQ(device->peerDtr(), c.dtr);
        EXPECT_EQ(device->peerRts(), c.rts);
        EXPECT_FALSE(tool->peerDtr());  // the device's own lines stay as they were
    }
}

TEST(VirtualWire, AWatchedChangeOfThePeersLinesEndsTheWait) {
    auto [tool, device] = makeVirtualWire();
    // Unwatched, a change does not disturb a wait.
    tool->setDtr(true);
    EXPECT_EQ(device->waitReceive(0ms), WaitResult::TimedOut);
    EXPECT_EQ(device->farEndLines().dtr, true);

    // Three kinds of change end the device's wait as Woken: DTR, RTS, and the far end switching
    // XON/XOFF output on.
    const std::function<void()> changes[] = {
        [&, &tool = tool] { tool->setDtr(false); },
        [&, &tool = tool] { tool->setRts(true); },
        [&, &tool = tool] { ASSERT_TRUE(tool->configure({.xonXoffOutput = true})); },
    };
    for (const auto& change : changes) {
        EXPECT_EQ(waitEndedBy(*device, change), WaitResult::Woken);
    }
    // farEndLines gives the latest state after all three changes.
    const FarEndLines seen = device->farEndLines();
    EXPECT_EQ(seen.dtr, false);
    EXPECT_EQ(seen.rts, true);
    EXPECT_EQ(seen.xonXoffOutput, true);
    // Setting a line to the value it has is no change; seen changes are not reported again.
    tool->setRts(true);
    EXPECT_EQ(device->waitReceive(0ms), WaitResult::TimedOut);
    EXPECT_EQ(tool->farEndLines().dtr, false);  // the device's own lines stay as they were
}

TEST(VirtualWire, WriteGivesUpAfterItsTimeOutWithThePartialCount) {
    auto [tool, device] = makeVirtualWire({.capacity = 10});
    // With capacity 10 and no reader, the write fills the buffer and waits 50 ms for room. It
    // returns 10, and the other 15 bytes are never queued.
    EXPECT_EQ(tool->write(sequence(25), 50ms), 10U);
    EXPECT_EQ(readAll(*device, 10), sequence(10));
    EXPECT_EQ(device->bytesWaiting(), 0U);
}

TEST(VirtualWire, AWriterWaitsForTheReaderToMakeRoom) {
    // A 16-byte buffer against 250 bytes makes the writer stop many times. Each time it resumes as
    // the reader drains.
    auto [tool, device] = makeVirtualWire({.capacity = 16});
    const Bytes block = sequence(250);
    auto writing = std::async(std::launch::async, [&, &tool = tool] { return tool->write(block, kGenerous); });
    EXPECT_EQ(readAll(*device, block.size()), block);
    EXPECT_EQ(writing.get(), block.size());
}

TEST(VirtualWire, OneThreadReadsWhileAnotherWrites) {
    auto [tool, device] = makeVirtualWire({.capacity = 64});
    Bytes block(20000);
    for (std::size_t i = 0; i < block.size(); ++i) {
        // Byte values follow i times 7 truncated to 8 bits. A 1000-byte chunk is not a multiple of
        // 256, so a misplaced or repeated chunk shows as a mismatch.
        block[i] = static_cast<std::uint8_t>(i * 7);
    }
    std::thread writer([&, &device = device] {
        for (std::size_t done = 0; done < block.size(); done += 1000) {
            // Twenty 1000-byte writes pass through a 64-byte buffer. readAll on the main thread
            // must get them whole and in order.
            device->write(std::span(block).subspan(done, 1000), kGenerous);
        }
    });
    EXPECT_EQ(readAll(*tool, block.size()), block);
    writer.join();
}

TEST(VirtualWire, XoffFromThePeerHoldsWritesUntilXon) {
    auto [tool, device] = makeVirtualWire();
    // With XON/XOFF output on for the tool, the device's XOFF holds the tool's writes.
    ASSERT_TRUE(tool->configure({.xonXoffOutput = true}));
    device->write(Bytes{'A', 0x13, 'B'});
    // The held write returns 0 after 50 ms, and nothing reaches the device.
    EXPECT_EQ(tool->write(Bytes{1, 2, 3}, 50ms), 0U);
    EXPECT_EQ(device->bytesWaiting(), 0U);

    auto writing = std::async(std::launch::async, [&, &tool = tool] { return tool->write(sequence(64), kGenerous); });
    // While held, the writer on the other thread delivers nothing within 100 ms.
    EXPECT_EQ(device->waitReceive(100ms), WaitResult::TimedOut);
    // XON releases the held write, which then sends all 64 bytes. 'C' after XON is data.
    device->write(Bytes{0x11, 'C'});
    EXPECT_EQ(writing.get(), 64U);
    EXPECT_EQ(readAll(*device, 64), sequence(64));
    EXPECT_EQ(readAll(*tool, 3), (Bytes{'A', 'B', 'C'}));  // XOFF and XON are not data
}

TEST(VirtualWire, XoffIsPlainDataForAnEndWithoutFlowControl) {
    auto [tool, device] = makeVirtualWire();
    device->write(Bytes{0x13});
    // The tool has no flow control, so the device's XOFF does not stop its write and stays in its
    // data.
    EXPECT_EQ(tool->write(Bytes{1, 2}, 50ms), 2U);
    EXPECT_EQ(readAll(*tool, 1), Bytes{0x13});
}

TEST(VirtualWire, PacingDeliversInOrderNoFasterThanTheBaudRate) {
    auto [tool, device] = makeVirtualWire({.paced = true});
    const Bytes block = sequence(100);  // 100 bytes at 9600 baud take about 104 ms
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(device->write(block), block.size());
    EXPECT_EQ(readAll(*tool, block.size()), block);
    // Each byte is 10 bits on the line: 1000 bits at 9600 baud is 104166666 ns after integer
    // division. Only this lower bound is checked.
    EXPECT_GE(std::chrono::steady_clock::now() - start, 100 * 10 * 1'000'000'000LL / 9600 * 1ns);
}

TEST(VirtualWire, PacingFollowsTheWritersBaudRate) {
    auto [tool, device] = makeVirtualWire({.paced = true});
    // Pacing uses the writer's rate: at 115200 baud, 1000 bits take 8680555 ns.
    ASSERT_TRUE(device->configure({.baud = 115200}));
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(device->write(sequence(100)), 100U);
    EXPECT_EQ(readAll(*tool, 100), sequence(100));
    EXPECT_GE(std::chrono::steady_clock::now() - start, 100 * 10 * 1'000'000'000LL / 115200 * 1ns);
}

TEST(VirtualWire, InjectedLineErrorsAreTakenOnce) {
    auto [tool, device] = makeVirtualWire();
    EXPECT_EQ(tool->takeErrors(), 0U);
    tool->injectLineErrors(kErrorFrame);
    tool->injectLineErrors(kErrorParity);
    // Injected errors gather as bits in one mask, and the take clears them. They never show on the
    // device.
    EXPECT_EQ(tool->takeErrors(), kErrorFrame | kErrorParity);
    EXPECT_EQ(tool->takeErrors(), 0U);
    EXPECT_EQ(device->takeErrors(), 0U);
}

TEST(VirtualWire, WakeEndsAWaitAtOnce) {
    auto [tool, device] = makeVirtualWire();
    EXPECT_EQ(waitEndedBy(*tool, [&, &tool = tool] { tool->wake(); }), WaitResult::Woken);
}

TEST(VirtualWire, PurgeDiscardsWhatWasReceived) {
    auto [tool, device] = makeVirtualWire();
    device->write(sequence(30));
    // Purge on the tool drops the 30 bytes the device had already delivered to it.
    tool->purge();
    EXPECT_EQ(tool->bytesWaiting(), 0U);
}

TEST(VirtualWire, PurgeDiscardsOwnBytesNotYetSent) {
    auto [tool, device] = makeVirtualWire({.paced = true});
    const Bytes block(200, 0x55);  // about 208 ms on the line
    // Paced, most of these 200 bytes are still on the line when purge drops them.
    ASSERT_EQ(tool->write(block), block.size());
    tool->purge();
    ASSERT_EQ(tool->write(Bytes{0xAA}), 1U);
    Bytes got = readAll(*device, 1);
    // Read one byte at a time until 0xAA, the first byte written after purge, arrives.
    while (got.back() != 0xAA) {
        const Bytes more = readAll(*device, 1);
        ASSERT_FALSE(more.empty());
        got.insert(got.end(), more.begin(), more.end());
    }
    // Fewer than all 200 bytes came before 0xAA, so purge removed some that had not yet been sent.
    EXPECT_LT(got.size(), block.size() + 1);
}

TEST(VirtualWire, UnpluggingIsReportedOnceAndLaterWaitsDoNotSpin) {
    auto [tool, device] = makeVirtualWire();
    // Unplugging the device ends the tool's running wait as Gone.
    ASSERT_EQ(waitEndedBy(*tool, [&, &device = device] { device->unplug(); }), WaitResult::Gone);

    test::expectGoneWaitsDoNotSpin(*tool);

    // A pending wake does not hide the unplug. The tool then cannot write or set lines, and the
    // unplugged device end also says Gone.
    tool->wake();
    EXPECT_EQ(tool->waitReceive(60s), WaitResult::Gone);
    EXPECT_EQ(tool->write(Bytes{1}), 0U);
    EXPECT_FALSE(tool->setDtr(true));
    EXPECT_EQ(device->waitReceive(60s), WaitResult::Gone);
}

TEST(VirtualWire, DataReceivedBeforeTheUnplugIsStillDelivered) {
    auto [tool, device] = makeVirtualWire();
    device->write(Bytes{9, 8});
    device.reset();  // closing the device end unplugs it
    // Bytes written before the unplug are still received. Gone comes only once they have been
    // read.
    EXPECT_EQ(tool->waitReceive(60s), WaitResult::Received);
    EXPECT_EQ(readAll(*tool, 2), (Bytes{9, 8}));
    EXPECT_EQ(tool->waitReceive(60s), WaitResult::Gone);
}

}  // namespace
}  // namespace platform::comm
