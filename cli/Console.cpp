#include "Console.h"

#include <algorithm>

namespace cli {
namespace {

constexpr int kBarWidth = 30;
constexpr std::size_t kLabelWidth = 40;

}  // namespace

Console::Console(std::ostream& out, std::ostream& err, bool drawProgress)
    : out_(out), err_(err), drawProgress_(drawProgress) {}

void Console::printLine(const std::string& text) {
    std::lock_guard lock(mutex_);
    wipeLocked();
    out_ << text << '\n' << std::flush;
}

void Console::printError(const std::string& text) {
    std::lock_guard lock(mutex_);
    wipeLocked();
    err_ << text << '\n' << std::flush;
}

void Console::showProgress(const std::string& label, int position, int minimum, int maximum,
                           const std::string& trailer) {
    if (!drawProgress_) return;
    const long span = std::max(1L, static_cast<long>(maximum) - minimum);
    const long done = std::clamp(static_cast<long>(position) - minimum, 0L, span);
    const auto filled = static_cast<int>(done * kBarWidth / span);
    const auto percent = static_cast<int>(done * 100 / span);
    std::string line = label.substr(0, kLabelWidth);
    line += " [" + std::string(static_cast<std::size_t>(filled), '#') +
            std::string(static_cast<std::size_t>(kBarWidth - filled), '.') + "] ";
    const std::string number = std::to_string(percent);
    line += std::string(3 - std::min<std::size_t>(3, number.size()), ' ') + number + "%" + trailer;

    std::lock_guard lock(mutex_);
    if (line == drawn_) return;
    // Padding covers a longer line drawn before.
    const std::size_t pad = drawn_.size() > line.size() ? drawn_.size() - line.size() : 0;
    err_ << '\r' << line << std::string(pad, ' ') << std::string(pad, '\b') << std::flush;
    drawn_ = line;
}

void Console::endProgress() {
    std::lock_guard lock(mutex_);
    wipeLocked();
}

void Console::wipeLocked() {
    if (drawn_.empty()) return;
    err_ << '\r' << std::string(drawn_.size(), ' ') << '\r' << std::flush;
    drawn_.clear();
}

}  // namespace cli
