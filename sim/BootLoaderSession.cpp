/*
 * Runs the boot-loader dialogue as a byte-driven state machine. enter resets it and plans the
 * greeting, hear consumes received bytes and returns the answers they call for, and answerSent is
 * called as each planned answer leaves. Every answer passes through the caller's AnswerFaults, and
 * owed_ counts answers planned but not yet sent, which hear uses to count violations.
 */
#include "sim/BootLoaderSession.h"

#include <string_view>

namespace sim {

namespace {

std::vector<std::uint8_t> text(std::string_view s) { return {s.begin(), s.end()}; }

const std::string_view kGreeting = "\r\nListening...\r\n";

}  // namespace

TransmissionPlan BootLoaderSession::enter(AnswerFaults& faults) {
    stage_ = Stage::FirstImage;
    inFrame_ = false;
    pieceBytes_ = 0;
    line_.clear();
    images_ = {};
    TransmissionPlan plan;
    answer(plan, faults, {.bytes = text(kGreeting), .pauseBefore = kEnterPause});
    return plan;
}

void BootLoaderSession::answer(TransmissionPlan& plan, AnswerFaults& faults, const Answer& answer) {
    // Only an answer actually placed in the plan is owed; a silenced one will never be reported as
    // sent.
    if (faults.add(plan, answer)) ++owed_;
}

void BootLoaderSession::answerSent() {
    // The guard keeps extra calls from wrapping the unsigned count below zero.
    if (owed_ > 0) --owed_;
}

TransmissionPlan BootLoaderSession::hear(std::span<const std::uint8_t> bytes, AnswerFaults& faults) {
    TransmissionPlan plan;
    for (const std::uint8_t byte : bytes) {
        // Bytes arriving after "Program Entry" are ignored by this session.
        if (stage_ == Stage::ProgramRunning) break;
        if (inFrame_ || byte >= 0x80) {
            inFrame_ = byte != 0x00;
            continue;
        }
        // The start of a line or piece while an answer is still due: the tool ran ahead.
        if (pieceBytes_ == 0 && owed_ > 0) ++violations_;
        images_[stage_ == Stage::FirstImage ? 0 : 1].push_back(byte);
        line_.push_back(byte);
        ++pieceBytes_;
        // A piece closes at LF or at 79 bytes. For example, a 100-byte line gets one '.' after
        // byte 79 and another at its LF, while line_ keeps all 100 bytes for the end-record test.
        if (byte != '\n' && pieceBytes_ < kPieceBytes) continue;
        pieceBytes_ = 0;
        answer(plan, faults, {.bytes = text("."), .mayBeSilent = true});
        if (byte != '\n') continue;
        const bool last = endsImage();
        line_.clear();
        if (!last) continue;
        if (stage_ == Stage::FirstImage) {
            stage_ = Stage::SecondImage;
            answer(plan, faults, {.bytes = text(kGreeting), .pauseBefore = kGreetAgainPause});
        } else {
            stage_ = Stage::ProgramRunning;
            answer(plan, faults, {.bytes = text("\r\nProgram Entry\r\n"), .pauseBefore = kGreetAgainPause});
        }
    }
    return plan;
}

bool BootLoaderSession::endsImage() const {
    const std::string_view line(reinterpret_cast<const char*>(line_.data()), line_.size());
    // In Intel HEX the record type sits at characters 7 and 8, after ':', a 2-character length and
    // a 4-character address, so at least 9 characters are needed before reading it.
    if (line.starts_with(':')) return line.size() >= 9 && line.substr(7, 2) == "01";
    return line.starts_with("S7") || line.starts_with("S8") || line.starts_with("S9");
}

}  // namespace sim
