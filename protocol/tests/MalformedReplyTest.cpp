// Whatever bytes arrive, the reply check and the reply reader stay inside the buffer and
// keep their promises. Random streams from a fixed seed, biased towards the bytes that
// matter on this line (start bytes, terminators, digits, checksum characters).
#include <gtest/gtest.h>

#include <random>

#include "protocol/CheckV24Data.h"
#include "protocol/ControllerFrame.h"
#include "protocol/ReplyFrame.h"

namespace protocol {
namespace {

std::vector<std::uint8_t> randomChunk(std::mt19937& random) {
    static constexpr std::uint8_t kInteresting[] = {0x00, 0x85, 0xBF, 0x80, '0', '1', '9', 'A', 'F', '@', '!'};
    std::uniform_int_distribution<int> length(0, 40);
    std::uniform_int_distribution<int> pick(0, 9);
    std::uniform_int_distribution<int> anyByte(0, 255);
    std::uniform_int_distribution<std::size_t> which(0, sizeof kInteresting - 1);
    std::vector<std::uint8_t> chunk(static_cast<std::size_t>(length(random)));
    for (auto& b : chunk) {
        b = pick(random) < 6 ? kInteresting[which(random)] : static_cast<std::uint8_t>(anyByte(random));
    }
    return chunk;
}

// Reads every field a function window might ask for.
void readEverything(const std::vector<std::uint8_t>& frame) {
    const ReplyFrame reply(frame);
    (void)reply.status();
    (void)reply.data();
    for (std::size_t index = 0; index < frame.size() + 3; ++index) {
        for (std::size_t width : {1u, 2u, 4u, 6u, 8u, 16u}) {
            (void)reply.textAt(index, width);
            if (width <= 8) (void)reply.hexAt(index, width);
            (void)reply.decimalAt(index, std::min<std::size_t>(width, 9));
        }
    }
}

TEST(MalformedReplyTest, RandomStreamsNeverBreakTheCheckOrTheReader) {
    std::mt19937 random(20261216);
    for (int stream = 0; stream < 2000; ++stream) {
        std::vector<std::uint8_t> buffer;
        for (int chunk = 0; chunk < 6; ++chunk) {
            const auto bytes = randomChunk(random);
            buffer.insert(buffer.end(), bytes.begin(), bytes.end());
            const std::size_t before = buffer.size();
            const FrameCheck check = CheckV24Data(buffer);
            ASSERT_LE(buffer.size(), before);
            if (check.found || check.error != LineError::None) {
                ASSERT_GE(buffer.size(), 6u);
                ASSERT_GE(buffer[0], 0x80) << "a complete frame starts with its address byte";
                ASSERT_EQ(check.found, check.error == LineError::None);
                readEverything(buffer);
                buffer.clear();  // the line empties it with the next request
            }
        }
        readEverything(buffer);
    }
}

TEST(MalformedReplyTest, EveryTruncationOfAValidReplyIsReadSafely) {
    const std::vector<std::uint8_t> body = {0x85, '1', '0', '1', '1', '0', '0', 'H', 'A', 'L', 'V', 'E', 'X'};
    const auto frame = buildControllerFrame(body);
    for (std::size_t size = 0; size <= frame.size(); ++size) {
        std::vector<std::uint8_t> cut(frame.begin(), frame.begin() + static_cast<std::ptrdiff_t>(size));
        readEverything(cut);
        std::vector<std::uint8_t> checked = cut;
        const FrameCheck check = CheckV24Data(checked);
        EXPECT_EQ(check.found, size == frame.size()) << size;
    }
}

}  // namespace
}  // namespace protocol
