/*
 * Tests RequestAssembler, which collects request bytes fed in arbitrary pieces and returns each
 * valid frame's body: the address byte and text, without checksum or terminator, as kIdentifyBody
 * shows. The cases cover frames split byte by byte, noise and abandoned starts before a frame, and
 * two frames in one block. They also check that invalid frames are dropped without losing the next
 * good one, and that the pending buffer stays bounded under endless noise.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ReplyFrame.h"
#include "sim/RequestAssembler.h"

namespace sim {
namespace {

using Bytes = std::vector<std::uint8_t>;
const Bytes kIdentifyBody{0x85, '1', '0', '1', '1'};

Bytes concat(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(RequestAssembler, FrameInPiecesIsFoundWhenTheTerminatorArrives) {
    RequestAssembler assembler;
    const Bytes frame = test::requestFrame(0x85, "1011");
    // Every byte except the last yields nothing; only the terminator completes the frame.
    for (std::size_t i = 0; i + 1 < frame.size(); ++i) {
        EXPECT_TRUE(assembler.feed(std::span(frame).subspan(i, 1)).empty());
    }
    const auto frames = assembler.feed(std::span(frame).last(1));
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0], kIdentifyBody);
    EXPECT_EQ(assembler.pending(), 0u);
}

TEST(RequestAssembler, NoiseBeforeTheStartAndNewestStartByteWin) {
    RequestAssembler assembler;
    // Noise with a stray terminator, then an abandoned start, then the real request.
    const Bytes input = concat(Bytes{0x41, 0x00, 0x90, 'x', 'y'}, test::requestFrame(0x85, "1011"));
    const auto frames = assembler.feed(input);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0], kIdentifyBody);
}

TEST(RequestAssembler, TwoFramesInOneBlock) {
    RequestAssembler assembler;
    const auto frames = assembler.feed(concat(test::requestFrame(0x85, "1011"), test::requestFrame(0x80, "!")));
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[1], (Bytes{0x80, '!'}));
}

TEST(RequestAssembler, DropsFramesThatAreNotValid) {
    struct Case {
        const char* what;
        Bytes bytes;
    };
    // Lower-case hex is refused as well, so the checksum characters must match in upper case.
    const Case cases[] = {
        {"wrong checksum", {0x85, '1', '0', '1', '1', '8', 'E', 'A', '8', 0x00}},
        {"lower-case checksum", {0x85, '1', '0', '1', '1', '8', 'e', 'a', '9', 0x00}},
        {"no command character", test::requestFrame(0x85, "")},
        {"no start byte", {'1', '0', '1', '1', '8', 'E', 'A', '9', 0x00}},
    };
    for (const Case& c : cases) {
        RequestAssembler assembler;
        EXPECT_TRUE(assembler.feed(c.bytes).empty()) << c.what;
        // A good frame right after is still heard.
        EXPECT_EQ(assembler.feed(test::requestFrame(0x85, "1011")).size(), 1u) << c.what;
    }
}

TEST(RequestAssembler, EndlessNoiseDoesNotGrowWithoutBound) {
    RequestAssembler assembler;
    // Three times the limit, with no start byte among the bytes.
    const Bytes noise(3 * RequestAssembler::kMaxPending, 'x');
    assembler.feed(noise);
    EXPECT_LE(assembler.pending(), RequestAssembler::kMaxPending);
    EXPECT_EQ(assembler.feed(test::requestFrame(0x85, "1011")).size(), 1u);
}

}  // namespace
}  // namespace sim
