/*
 * Walks a borrowed image block by block: next moves the address to the previous end and advances
 * end by kFramBlockSize, and block views the bytes at that address.
 */
#include "FramBlockWalk.h"

namespace functions {

void FramBlockWalk::start(std::span<const std::uint8_t> image) {
    m_image = image;
    m_address = 0;
    m_end = 0;
}

bool FramBlockWalk::next() {
    if (m_end >= m_image.size()) return false;
    m_address = m_end;
    m_end += protocol::kFramBlockSize;
    return true;
}

std::span<const std::uint8_t, protocol::kFramBlockSize> FramBlockWalk::block() const {
    return m_image.subspan(m_address).first<protocol::kFramBlockSize>();
}

}  // namespace functions
