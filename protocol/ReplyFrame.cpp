/*
 * Reads a received reply as text: its status, its data between header and trailer, and hex or
 * decimal numbers at given indexes. The constructor picks the header kind from the second
 * character and fixes where the data ends; the accessors give empty or nullopt outside these
 * bounds.
 */
#include "ReplyFrame.h"

#include "ControllerFrame.h"

#include <algorithm>

namespace protocol {

ReplyFrame::ReplyFrame(std::span<const std::uint8_t> buffer)
    : m_text(reinterpret_cast<const char*>(buffer.data()), buffer.size()),
      m_header(m_text.size() > 1 && m_text[1] >= '1' && m_text[1] <= '9' ? ReplyHeader::Long : ReplyHeader::Short) {
    // The frame ends at its terminator, the first 0x00. Bytes that arrived behind it
    // before the owner copied the buffer are not part of the reply.
    const std::size_t terminator = m_text.find('\0');
    // With no terminator the whole buffer is the frame; a terminator at index 20 makes it 21
    // bytes.
    const std::size_t frameLength = terminator == std::string_view::npos ? m_text.size() : terminator + 1;
    const std::size_t end = frameLength >= kFrameTrailerLength ? frameLength - kFrameTrailerLength : 0;
    // Held at dataBegin() at least, so a short frame yields empty data instead of an underflowed
    // length.
    m_dataEnd = std::max(end, dataBegin());
}

std::string_view ReplyFrame::status() const {
    // Two status characters follow the long or short header; empty when the buffer stops before
    // them.
    const std::size_t at = m_header == ReplyHeader::Long ? 5 : 2;
    if (m_text.size() < at + 2) return {};
    return m_text.substr(at, 2);
}

std::string_view ReplyFrame::data() const {
    return m_text.substr(std::min(dataBegin(), m_text.size()), m_dataEnd - dataBegin());
}

std::optional<std::string_view> ReplyFrame::textAt(std::size_t index, std::size_t count) const {
    // dataEnd() stays at dataBegin() for a reply too short to have data; that index may
    // then lie behind the buffer's end.
    if (index < dataBegin() || index > m_dataEnd || count > m_dataEnd - index || index > m_text.size())
        return std::nullopt;
    return m_text.substr(index, count);
}

std::optional<std::uint32_t> hexNumber(std::string_view digits) {
    std::uint32_t value = 0;
    for (char c : digits) {
        std::uint32_t digit;
        if (c >= '0' && c <= '9')
            digit = static_cast<std::uint32_t>(c - '0');
        else if (c >= 'A' && c <= 'F')
            digit = static_cast<std::uint32_t>(c - 'A' + 10);
        else if (c >= 'a' && c <= 'f')
            digit = static_cast<std::uint32_t>(c - 'a' + 10);
        else
            return std::nullopt;
        // Each digit shifts in four bits: "1A" gives 1, then 0x1A = 26.
        value = value << 4 | digit;
    }
    return value;
}

std::optional<std::uint32_t> ReplyFrame::hexAt(std::size_t index, std::size_t digits) const {
    if (digits == 0 || digits > 8) return std::nullopt;
    const auto field = textAt(index, digits);
    if (!field) return std::nullopt;
    return hexNumber(*field);
}

std::optional<std::uint32_t> ReplyFrame::decimalAt(std::size_t index, std::size_t digits) const {
    // Nine digits at most: 999999999 fits in 32 bits, while ten digits might not.
    if (digits == 0 || digits > 9) return std::nullopt;
    const auto field = textAt(index, digits);
    if (!field) return std::nullopt;
    std::uint32_t value = 0;
    for (char c : *field) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + static_cast<std::uint32_t>(c - '0');
    }
    return value;
}

}  // namespace protocol
