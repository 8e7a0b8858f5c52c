/*
 * Checks fixedFormatSense against a table of cases. Each case pairs raw sense bytes with the
 * fixed-format array expected back, and one parameterised test compares the two. The cases cover
 * empty input, fixed-format input and its padding, and descriptor-format headers. They also cover
 * information, sense-key specific, stream and block descriptors folded into fixed fields, and
 * descriptors that cannot be read in full.
 */
#include "linux/SenseFormat.h"

#include <gtest/gtest.h>

#include <vector>

namespace quillet {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Fixed = std::array<std::uint8_t, kSenseDataLength>;

// Builds an expected array from (index, value) pairs and leaves every other byte zero, so a case
// lists only the bytes it cares about.
Fixed fixed(std::initializer_list<std::pair<std::size_t, std::uint8_t>> bytes) {
    Fixed result{};
    for (auto [index, value] : bytes) result[index] = value;
    return result;
}

struct SenseCase {
    const char* name;
    Bytes sense;
    Fixed expected;
};

class SenseFormatTest : public testing::TestWithParam<SenseCase> {};

// The case name from SenseCase becomes the test's name through the generator at the end of the
// instantiation.
TEST_P(SenseFormatTest, TurnsSenseIntoFixedFormat) {
    EXPECT_EQ(fixedFormatSense(GetParam().sense), GetParam().expected);
}

// In "descriptors", stream bits 0xC0 (filemark, EOM) join sense key 0x03 to give byte 2 = 0xC3.
// The information descriptor's valid bit 0x80 turns byte 0 from 0x70 into 0xF0, and its low four
// bytes land in bytes 3 to 6. In "information_beyond_32_bits_left_out", 0x0000000100000005 does
// not fit, so bytes 3 to 6 stay zero and byte 0 stays 0x70. In "block_commands_incorrect_length",
// bit 0x20 gives 0x25.
INSTANTIATE_TEST_SUITE_P(
    Sense, SenseFormatTest,
    testing::Values(SenseCase{"none", {}, Fixed{}},
                    SenseCase{
                        "fixed_taken_as_it_is",
                        {0xF0, 0, 0x05, 0, 0, 0, 1, 10, 0, 0, 0, 0, 0x24, 0x01, 0, 0xC0, 0, 2, 0xEE, 0xEE},
                        fixed({{0, 0xF0}, {2, 0x05}, {6, 1}, {7, 10}, {12, 0x24}, {13, 0x01}, {15, 0xC0}, {17, 2}})},
                    SenseCase{"short_fixed_padded_with_zero", {0x70, 0, 0x02}, fixed({{0, 0x70}, {2, 0x02}})},
                    SenseCase{"descriptor_header_only",
                              {0x72, 0x05, 0x24, 0x00, 0, 0, 0, 0},
                              fixed({{0, 0x70}, {2, 0x05}, {7, 10}, {12, 0x24}})},
                    SenseCase{"deferred_descriptor",
                              {0x73, 0x06, 0x29, 0x02},
                              fixed({{0, 0x71}, {2, 0x06}, {7, 10}, {12, 0x29}, {13, 0x02}})},
                    // Information 0x12345678 (valid), sense-key specific C0 00 02, filemark and EOM of a tape.
                    SenseCase{"descriptors",
                              {0x72, 0x03, 0x11, 0x00, 0,    0,    0,    24,  // header, 24 bytes of descriptors
                               0x00, 0x0A, 0x80, 0,    0,    0,    0,    0,  0x12, 0x34, 0x56, 0x78,  // information
                               0x02, 0x06, 0,    0,    0xC0, 0x00, 0x02, 0,  // sense-key specific
                               0x04, 0x02, 0,    0xC0},                      // stream commands
                              fixed({{0, 0xF0},
                                     {2, 0xC3},
                                     {3, 0x12},
                                     {4, 0x34},
                                     {5, 0x56},
                                     {6, 0x78},
                                     {7, 10},
                                     {12, 0x11},
                                     {15, 0xC0},
                                     {17, 0x02}})},
                    SenseCase{"information_beyond_32_bits_left_out",
                              {0x72, 0x03, 0x11, 0x00, 0, 0, 0, 12, 0x00, 0x0A, 0x80, 0, 0, 0, 0, 1, 0, 0, 0, 5},
                              fixed({{0, 0x70}, {2, 0x03}, {7, 10}, {12, 0x11}})},
                    // A descriptor that runs past the additional length or past the bytes sent is not read.
                    SenseCase{"descriptor_cut_short",
                              {0x72, 0x03, 0x11, 0x00, 0, 0, 0, 40, 0x00, 0x0A, 0x80, 0, 0, 0, 0, 0},
                              fixed({{0, 0x70}, {2, 0x03}, {7, 10}, {12, 0x11}})},
                    SenseCase{"block_commands_incorrect_length",
                              {0x72, 0x05, 0x00, 0x00, 0, 0, 0, 4, 0x05, 0x02, 0, 0x20},
                              fixed({{0, 0x70}, {2, 0x25}, {7, 10}})}),
    [](const auto& sense) { return std::string(sense.param.name); });

}  // namespace
}  // namespace quillet
