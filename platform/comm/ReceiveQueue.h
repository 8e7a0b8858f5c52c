#pragma once
// A port's queue of received data bytes, as its reader takes them.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <span>

namespace platform::comm {

// Moves as many bytes from the front of the queue into out as both hold; returns how many.
inline std::size_t takeReceived(std::deque<std::uint8_t>& queue, std::span<std::uint8_t> out) {
    const std::size_t n = std::min(out.size(), queue.size());
    std::copy_n(queue.begin(), n, out.begin());
    queue.erase(queue.begin(), queue.begin() + static_cast<std::ptrdiff_t>(n));
    return n;
}

}  // namespace platform::comm
