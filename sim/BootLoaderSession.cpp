#include "sim/BootLoaderSession.h"

#include <string_view>

namespace sim {

namespace {

std::vector<std::uint8_t> text(std::string_view s) { return {s.begin(), s.end()}; }

const std::string_view kGreeting = "\r\nListening...\r\n";

}  // namespace

TransmissionPlan BootLoaderSession::greeting(AnswerFaults& faults) {
    TransmissionPlan plan;
    faults.add(plan, {.bytes = text(kGreeting), .pauseBefore = kEnterPause});
    return plan;
}

TransmissionPlan BootLoaderSession::hear(std::span<const std::uint8_t> bytes, AnswerFaults& faults) {
    TransmissionPlan plan;
    for (const std::uint8_t byte : bytes) {
        if (stage_ == Stage::ProgramRunning) break;
        if (inFrame_ || byte >= 0x80) {
            inFrame_ = byte != 0x00;
            continue;
        }
        images_[stage_ == Stage::FirstImage ? 0 : 1].push_back(byte);
        line_.push_back(byte);
        ++pieceBytes_;
        if (byte != '\n' && pieceBytes_ < kPieceBytes) continue;
        pieceBytes_ = 0;
        faults.add(plan, {.bytes = text("."), .mayBeSilent = true});
        if (byte != '\n') continue;
        const bool last = endsImage();
        line_.clear();
        if (!last) continue;
        if (stage_ == Stage::FirstImage) {
            stage_ = Stage::SecondImage;
            faults.add(plan, {.bytes = text(kGreeting), .pauseBefore = kGreetAgainPause});
        } else {
            stage_ = Stage::ProgramRunning;
            faults.add(plan, {.bytes = text("\r\nProgram Entry\r\n"), .pauseBefore = kGreetAgainPause});
        }
    }
    return plan;
}

bool BootLoaderSession::endsImage() const {
    const std::string_view line(reinterpret_cast<const char*>(line_.data()), line_.size());
    if (line.starts_with(':')) return line.size() >= 9 && line.substr(7, 2) == "01";
    return line.starts_with("S7") || line.starts_with("S8") || line.starts_with("S9");
}

}  // namespace sim
