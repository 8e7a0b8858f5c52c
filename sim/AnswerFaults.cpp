/*
 * Turns each boot-device answer into entries of a transmission plan, with at most one drawn fault
 * applied per answer. The public add calls addAsDrawn and then marks the last new entry as the end
 * of the answer. Answers that are silenced or replaced by a failure text are tallied in the
 * counters that the header exposes. The draw comes from the optional RandomFaultDraw; without one,
 * a default-constructed draw is used. readRandomOnly parses the option text of devices whose only
 * option is random.
 */
#include "sim/AnswerFaults.h"

#include <algorithm>
#include <iterator>
#include <string>

namespace sim {

AnswerFaults::AnswerFaults(const std::optional<RandomFaults>& random) {
    if (random) random_.emplace(*random);
}

// Comparing the plan size before and after shows whether addAsDrawn appended anything. A silenced
// answer adds nothing, and neither does an answer split into pieces that has no bytes; in both
// cases there is no entry to mark.
bool AnswerFaults::add(TransmissionPlan& plan, const Answer& answer) {
    const std::size_t before = plan.size();
    addAsDrawn(plan, answer);
    if (plan.size() == before) return false;
    plan.back().endsAnswer = true;
    return true;
}

void AnswerFaults::addAsDrawn(TransmissionPlan& plan, const Answer& answer) {
    // One draw is spent per answer before knowing whether the answer allows that kind, so the
    // draws keep step with the answers.
    const RandomFaultDraw::Draw draw = random_ ? random_->next(kKinds) : RandomFaultDraw::Draw{};
    if (!draw.strikes) {
        plan.push_back({answer.pauseBefore, answer.bytes});
        return;
    }
    switch (draw.kind) {
    case kSilence:
        // An answer the tool waits for without a time-out cannot be dropped, so break falls
        // through to sending it unchanged.
        if (!answer.mayBeSilent) break;
        ++silenced_;
        return;
    case kFailure:
        // With no failure text this fault cannot apply, and the answer goes out unchanged instead.
        if (answer.failure.empty()) break;
        ++failed_;
        plan.push_back({answer.pauseBefore, answer.failure});
        return;
    case kNoise: {
        std::vector<std::uint8_t> bytes(std::begin(kGarbageBytes), std::end(kGarbageBytes));
        bytes.insert(bytes.end(), answer.bytes.begin(), answer.bytes.end());
        plan.push_back({answer.pauseBefore, std::move(bytes)});
        return;
    }
    case kPieces: {
        // The piece size comes from the draw's detail. With 5 bytes and pieces of 2, the pieces
        // are [0,2), [2,4) and [4,5), the last one cut short by the min. Only the first piece
        // keeps the answer's own pause.
        const std::size_t piece = randomChunkBytes(draw.detail);
        for (std::size_t at = 0; at < answer.bytes.size(); at += piece) {
            const auto from = answer.bytes.begin() + static_cast<std::ptrdiff_t>(at);
            const auto to =
                answer.bytes.begin() + static_cast<std::ptrdiff_t>(std::min(answer.bytes.size(), at + piece));
            plan.push_back({at == 0 ? answer.pauseBefore : kRandomChunkPause, std::vector<std::uint8_t>(from, to)});
        }
        return;
    }
    default: break;
    }
    plan.push_back({answer.pauseBefore, answer.bytes});
}

// The text after "random", which starts with '=', goes to readRandomFaults. Empty options mean no
// random faults, which is an empty optional and not a failure.
platform::Result<std::optional<RandomFaults>> readRandomOnly(std::string_view options) {
    if (options.empty()) return std::optional<RandomFaults>();
    if (!options.starts_with("random")) {
        return platform::failure("unknown option '" + std::string(options) + "' (expected random=SEED[/PERCENT])");
    }
    auto random = readRandomFaults(options.substr(6));
    if (!random) return platform::failure(random.error());
    return std::optional<RandomFaults>(*random);
}

}  // namespace sim
