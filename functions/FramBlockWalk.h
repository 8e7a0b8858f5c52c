#pragma once
// A FRAM load's walk over its image, one block of protocol::kFramBlockSize bytes after the
// other from FRAM address 0: the block under way, and how much of the image is written
// once its write is answered.

#include <cstddef>
#include <cstdint>
#include <span>

#include "protocol/ControllerRequests.h"

namespace functions {

class FramBlockWalk {
public:
    // Starts before the first block of `image` (a whole number of blocks), which stays as
    // it is while the walk goes on.
    void start(std::span<const std::uint8_t> image);
    // Takes the next block as the one under way; false when every block has been taken.
    bool next();
    // FRAM address of the block under way: the bytes before it are written.
    unsigned address() const { return static_cast<unsigned>(m_address); }
    std::span<const std::uint8_t, protocol::kFramBlockSize> block() const;
    // The bytes written once the block under way is answered; the image's size after the last.
    std::size_t end() const { return m_end; }

private:
    std::span<const std::uint8_t> m_image;
    std::size_t m_address = 0;
    std::size_t m_end = 0;
};

}  // namespace functions
