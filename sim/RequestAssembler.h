#pragma once
// Collects the bytes a device hears on the line and cuts out complete request frames,
// the way a controller's receiver does: a frame starts at a byte with the top bit set
// (the address byte), runs to the terminator 0x00, and counts only when its checksum
// is right. Bytes before the start byte, frames too short to hold a command and frames
// with a wrong checksum are dropped without an answer, as a real device would.

#include <cstdint>
#include <span>
#include <vector>

namespace sim {

class RequestAssembler {
public:
    // Returns the complete, checksum-valid frames found so far, each without its
    // checksum characters and terminator (address byte first).
    std::vector<std::vector<std::uint8_t>> feed(std::span<const std::uint8_t> bytes);

    // Bytes held while no terminator has come; never more than kMaxPending.
    std::size_t pending() const { return buffer_.size(); }

    // Longer than any request of the catalogue; noise without a terminator cannot grow
    // the buffer past it.
    static constexpr std::size_t kMaxPending = 4096;

private:
    void takeFrame(std::size_t terminator, std::vector<std::vector<std::uint8_t>>& frames);
    void bound();

    std::vector<std::uint8_t> buffer_;
};

}  // namespace sim
