#pragma once
// Reading a fuzzer's input as the parts a target needs: small numbers taken from its
// front, and the rest as bytes or as a list of texts.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace fuzz {

class FuzzInput {
public:
    FuzzInput(const std::uint8_t* data, std::size_t size) : rest_(data, size) {}

    // The next byte, or 0 when none is left.
    std::uint8_t byte() {
        if (rest_.empty()) return 0;
        const std::uint8_t value = rest_.front();
        rest_ = rest_.subspan(1);
        return value;
    }

    // The next `count` bytes (at most four) as a number, most significant first; missing
    // bytes count as 0.
    std::uint32_t number(std::size_t count) {
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < count; ++i) value = value << 8 | byte();
        return value;
    }

    // The next `count` bytes, fewer when the input ends first.
    std::span<const std::uint8_t> take(std::size_t count) {
        const auto taken = rest_.first(std::min(count, rest_.size()));
        rest_ = rest_.subspan(taken.size());
        return taken;
    }

    std::span<const std::uint8_t> rest() const { return rest_; }
    bool empty() const { return rest_.empty(); }

    // The rest cut at every zero byte, as a program's arguments arrive.
    std::vector<std::string_view> texts() const {
        std::vector<std::string_view> parts;
        const auto* chars = reinterpret_cast<const char*>(rest_.data());
        std::size_t start = 0;
        for (std::size_t i = 0; i <= rest_.size(); ++i) {
            if (i == rest_.size() || rest_[i] == 0) {
                if (i > start || i < rest_.size()) parts.emplace_back(chars + start, i - start);
                start = i + 1;
            }
        }
        return parts;
    }

private:
    std::span<const std::uint8_t> rest_;
};

// Stops the run with a finding: the property stated by the target does not hold.
[[noreturn]] inline void propertyBroken() { __builtin_trap(); }

inline void require(bool property) {
    if (!property) propertyBroken();
}

}  // namespace fuzz
