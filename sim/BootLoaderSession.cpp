#include "sim/BootLoaderSession.h"

#include <string_view>

namespace sim {

namespace {

using namespace std::chrono_literals;

std::vector<std::uint8_t> text(std::string_view s) { return {s.begin(), s.end()}; }

}  // namespace

TransmissionPlan BootLoaderSession::greeting() { return {{kEnterPause, text("\r\nListening...\r\n")}}; }

TransmissionPlan BootLoaderSession::hear(std::span<const std::uint8_t> bytes) {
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
        plan.push_back({0ms, text(".")});
        if (byte != '\n') continue;
        const bool last = endsImage();
        line_.clear();
        if (!last) continue;
        if (stage_ == Stage::FirstImage) {
            stage_ = Stage::SecondImage;
            plan.push_back({kGreetAgainPause, text("\r\nListening...\r\n")});
        } else {
            stage_ = Stage::ProgramRunning;
            plan.push_back({kGreetAgainPause, text("\r\nProgram Entry\r\n")});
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
