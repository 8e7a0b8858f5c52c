/*
 * Holds the matching rules and parsing for fault configuration. filters() gives the five faults'
 * command filters in a fixed order that FaultStrikes indexes by position. matches checks the
 * command set and, when an address is set, whether the FRAM block of a read or write covers it.
 * readRandomFaults parses the random option.
 */
#include "sim/Faults.h"

#include <type_traits>

#include "sim/FixedText.h"

namespace sim {

namespace {

// The FRAM block a read or write request names: start address and length, four
// decimal digits each at the front of the payload. Nothing for other requests.
struct FramBlock {
    std::uint32_t start;
    std::uint32_t length;
};

std::optional<FramBlock> framBlockOf(const Request& request) {
    if (request.command != Command::ReadFram && request.command != Command::WriteFram) {
        return std::nullopt;
    }
    // Start and length need four digits each, so "01000016" is start 100 with length 16.
    if (request.payload.size() < 8) {
        return std::nullopt;
    }
    const auto start = readDecimal(std::string_view(request.payload).substr(0, 4));
    const auto length = readDecimal(std::string_view(request.payload).substr(4, 4));
    if (!start || !length) {
        return std::nullopt;
    }
    return FramBlock{*start, *length};
}

// Plain faults are the filter themselves, while status and chunk faults carry theirs in .filter.
template <class Fault>
const CommandFilter* filterOf(const std::optional<Fault>& fault) {
    if constexpr (std::is_same_v<Fault, CommandFilter>) {
        return fault ? &*fault : nullptr;
    } else {
        return fault ? &fault->filter : nullptr;
    }
}

}  // namespace

// This order must stay in step with the indices 0 to 4 that FaultStrikes::next gives to silent,
// badChecksum, garbage, status and chunks.
std::array<const CommandFilter*, 5> Faults::filters() const {
    return {filterOf(silent), filterOf(badChecksum), filterOf(garbage), filterOf(status), filterOf(chunks)};
}

platform::Result<RandomFaults> readRandomFaults(std::string_view rest) {
    constexpr std::string_view kExample = "random must be SEED or SEED/PERCENT, for example random=7/20";
    if (!rest.starts_with('=')) return platform::failure(std::string(kExample));
    const std::string_view value = rest.substr(1);
    const auto slash = value.find('/');
    const auto seed = readDecimal(value.substr(0, slash));
    // Without a slash the percent is 20: "7" gives seed 7 at 20 %, and "7/0" is refused.
    const auto percent =
        slash == std::string_view::npos ? std::optional<std::uint32_t>(20) : readDecimal(value.substr(slash + 1));
    if (!seed || *seed > 999999999 || !percent || *percent == 0 || *percent > 100) {
        return platform::failure(std::string(kExample) + " (SEED 0 to 999999999, PERCENT 1 to 100)");
    }
    return RandomFaults{*seed, *percent};
}

bool CommandFilter::matches(const Request& request) const {
    if (!only.empty() && only.count(request.command) == 0) {
        return false;
    }
    if (!framAddress) {
        return true;
    }
    const auto block = framBlockOf(request);
    // Checks start <= address < start + length by subtraction, so start + length is never formed.
    // Start 100 with length 16 covers 100 to 115, and length 0 covers nothing. A request without a
    // readable block never matches once an address is set.
    return block && block->start <= *framAddress && *framAddress - block->start < block->length;
}

}  // namespace sim
