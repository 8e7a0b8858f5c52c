#pragma once
// The random faults of a boot device (the boot loaders, the PV monitor) on its answers,
// drawn from a seed (random=SEED[/PERCENT] in its description). For PERCENT in 100 of
// its answers, one of these, each as likely as the others:
//   pieces   the answer leaves in pieces of 1 to kRandomChunkMaxBytes bytes,
//            kRandomChunkPause apart
//   noise    the noise bytes kGarbageBytes in front of it
//   failure  the device's failure answer in its place, where its dialogue has one
//   silence  no answer, where the tool waits for it with a time-out
// A fault an answer does not allow (silence of a greeting the tool waits for without a
// time-out, failure of an answer that has none) leaves it as it is. The noise holds no
// text of the dialogues, no start byte and no XON or XOFF. The same seed and the same
// answers give the same faults.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/Result.h"
#include "sim/Faults.h"
#include "sim/LineDevice.h"
#include "sim/RandomFaultDraw.h"

namespace sim {

// One answer of a boot device and what its dialogue lets go wrong with it.
struct Answer {
    std::vector<std::uint8_t> bytes;
    std::chrono::milliseconds pauseBefore{0};
    bool mayBeSilent = false;             // the tool waits for it with a time-out
    std::vector<std::uint8_t> failure{};  // what the device says when it fails; empty: none
};

class AnswerFaults {
public:
    AnswerFaults() = default;
    explicit AnswerFaults(const std::optional<RandomFaults>& random);

    // Appends the answer to `plan` as the fault drawn for it lets it go, its last piece
    // marked endsAnswer; false when it stays unsaid.
    bool add(TransmissionPlan& plan, const Answer& answer);

    // Answers left unsaid, and failure answers said in place of others, so far.
    unsigned silenced() const { return silenced_; }
    unsigned failed() const { return failed_; }

private:
    enum Kind : std::uint32_t { kPieces, kNoise, kFailure, kSilence, kKinds };

    void addAsDrawn(TransmissionPlan& plan, const Answer& answer);

    std::optional<RandomFaultDraw> random_;
    unsigned silenced_ = 0;
    unsigned failed_ = 0;
};

// The options of a boot device that takes no other: none (empty) or random=SEED[/PERCENT].
platform::Result<std::optional<RandomFaults>> readRandomOnly(std::string_view options);

}  // namespace sim
