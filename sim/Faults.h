#pragma once
// Misbehaviour a simulated controller can be told to show, so that the tool's error
// paths can be exercised: a controller that never answers, answers with a wrong
// checksum or an error status, puts line noise in front of its reply, or dribbles the
// reply out in small pieces. Each fault applies to every command or only to the
// commands listed for it, to every such request or only to the Nth of them, and to
// FRAM reads and writes of every block or only of the block that holds one address.
// Besides, a controller can draw one of the five faults at random for each request, from a
// seeded generator, so that a long run meets every fault in ever new places and a run
// that went wrong can be repeated from its seed.
// The counts and the generator live with the device (FaultStrikes.h); this is configuration.

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "platform/Result.h"
#include "sim/Command.h"

namespace sim {

// Which requests a fault hits.
struct CommandFilter {
    std::set<Command> only;                      // these commands; all of them when empty
    std::optional<std::uint32_t> framAddress{};  // only FRAM reads and writes whose block holds it
    std::optional<unsigned> nth{};               // only the Nth request that passes the rest (1: first)

    // Whether the request passes the commands and the FRAM address (not the count).
    bool matches(const Request& request) const;
};

struct StatusFault {
    std::string status;  // two decimal characters, for example "07"
    CommandFilter filter;
};

struct ChunkFault {
    std::size_t chunkBytes = 8;           // at least 1
    std::chrono::milliseconds pause{20};  // between two chunks
    CommandFilter filter;
};

// Faults drawn per request: with the chance `percent` in 100 one of silent, wrong
// checksum, noise, an error status (01 to 99) or pieces (of 1 to kRandomChunkMaxBytes
// bytes, kRandomChunkPause apart), each as likely as the others. The same seed and the
// same requests give the same faults.
struct RandomFaults {
    std::uint32_t seed = 0;
    unsigned percent = 20;  // 1 to 100
};

// Reads what follows the word random in a device's description: "=SEED" or
// "=SEED/PERCENT" (SEED 0 to 999999999, PERCENT 1 to 100, 20 when not given).
platform::Result<RandomFaults> readRandomFaults(std::string_view rest);

inline constexpr std::size_t kRandomChunkMaxBytes = 16;
inline constexpr std::chrono::milliseconds kRandomChunkPause{1};

struct Faults {
    std::optional<CommandFilter> silent;       // no answer at all
    std::optional<CommandFilter> badChecksum;  // checksum characters that do not match
    std::optional<CommandFilter> garbage;      // noise bytes in front of the reply frame
    std::optional<StatusFault> status;         // the command is refused with this status
    std::optional<ChunkFault> chunks;          // the reply leaves in pieces with pauses
    std::chrono::milliseconds replyDelay{0};   // time between request and first reply byte
    // Drawn for each request that none of the faults above strikes.
    std::optional<RandomFaults> random;

    // Which requests each fault hits, in the order silent, badChecksum, garbage, status,
    // chunks; null for a fault that is not set.
    std::array<const CommandFilter*, 5> filters() const;
};

// The noise sent in front of a reply: no start byte among it, and a terminator that
// belongs to no frame.
inline constexpr unsigned char kGarbageBytes[] = {0x41, 0x00, 0x7E, 0x3F};

}  // namespace sim
