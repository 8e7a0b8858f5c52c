#pragma once
// Read access to a reply frame as the controller line hands it over (frame at index 0).
// Every accessor is bounds-checked: a short or malformed reply yields empty text or no
// value, never a read outside the buffer.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace protocol {

enum class ReplyHeader {
    Long,   // byte 1 is '1'..'9': address, four-digit code, status at 5 and 6, data from 7
    Short,  // any other byte 1: address, letter, status at 2 and 3, data from 4
};

// Upper- or lower-case hexadecimal digits as a number: no digits give 0, more than eight
// keep the low 32 bits; empty when any character is not a hexadecimal digit.
std::optional<std::uint32_t> hexNumber(std::string_view digits);

class ReplyFrame {
public:
    // A view: the buffer (typically the window's own copy of the frame) must outlive it.
    explicit ReplyFrame(std::span<const std::uint8_t> buffer);
    explicit ReplyFrame(const std::vector<std::uint8_t>&& temporary) = delete;

    ReplyHeader header() const { return m_header; }

    // The two status characters; empty when the buffer is too short to hold them.
    std::string_view status() const;

    // The data part: from index 7 (long header) or 4 (short header) up to the four
    // checksum characters. Empty when the reply has no room for data.
    std::size_t dataBegin() const { return m_header == ReplyHeader::Long ? 7 : 4; }
    std::size_t dataEnd() const { return m_dataEnd; }
    std::string_view data() const;

    // Fields by their index in the frame. Each succeeds only when the whole field lies
    // within the data part.
    std::optional<std::string_view> textAt(std::size_t index, std::size_t count) const;
    // Fixed-width upper- or lower-case hexadecimal number of 1..8 digits.
    std::optional<std::uint32_t> hexAt(std::size_t index, std::size_t digits) const;
    // Fixed-width decimal number of 1..9 digits.
    std::optional<std::uint32_t> decimalAt(std::size_t index, std::size_t digits) const;

private:
    std::string_view m_text;
    ReplyHeader m_header;
    std::size_t m_dataEnd;
};

}  // namespace protocol
