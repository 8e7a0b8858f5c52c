/*
 * Serialises the program's output to two streams under one mutex, keeping a one-line progress
 * display on the error stream that is wiped before any other line is written. Progress is either
 * JSON lines, with a repeat of the same label and percent left out, or a bar redrawn in place with
 * a carriage return and sized to the width the columns_ callback gives. drawn_ holds what the bar
 * line shows now; wipeLocked blanks it, and every print goes through it. Quiet stops notes and
 * progress but never results or errors.
 */
#include "Console.h"

#include <algorithm>
#include <cstdlib>
#include <sys/ioctl.h>
#include <unistd.h>

#include "JsonOutput.h"

namespace cli {
namespace {

constexpr int kBarWidth = 30;
constexpr int kShortestBar = 10;
constexpr std::size_t kLabelWidth = 40;
constexpr int kDefaultColumns = 80;

}  // namespace

int terminalColumns() {
    winsize size{};
    // The error stream is asked because the bar is drawn there; then COLUMNS, where zero, negative
    // or non-numeric values are ignored; then 80.
    if (::ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
    if (const char* columns = std::getenv("COLUMNS"); columns != nullptr && std::atoi(columns) > 0) {
        return std::atoi(columns);
    }
    return kDefaultColumns;
}

Console::Console(std::ostream& out, std::ostream& err, bool drawProgress, std::function<int()> columns)
    : out_(out), err_(err), drawProgress_(drawProgress), columns_(std::move(columns)) {}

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

void Console::printNote(const std::string& text) {
    if (!quiet_) printError(text);
}

void Console::showProgress(const std::string& label, int position, int minimum, int maximum,
                           const std::string& trailer) {
    if (quiet_) return;
    if (progress_ == Progress::JsonLines) {
        const Json record = progressRecord(label, position, minimum, maximum);
        // The label and percent together are the key, so repeated calls with both unchanged write
        // one line.
        const std::string step = label + "\n" + record["progress"]["percent"].dump();
        std::lock_guard lock(mutex_);
        if (step == lastJsonStep_) return;
        lastJsonStep_ = step;
        err_ << jsonText(record) << '\n' << std::flush;
        return;
    }
    if (!drawProgress_) return;
    // long keeps maximum - minimum from overflowing int; span is at least 1 so equal bounds never
    // divide by zero: minimum 0, maximum 200 and position 50 give 25%.
    const long span = std::max(1L, static_cast<long>(maximum) - minimum);
    const long done = std::clamp(static_cast<long>(position) - minimum, 0L, span);
    const auto percent = static_cast<int>(done * 100 / span);
    const std::string number = std::to_string(percent);
    const std::string percentText =
        std::string(3 - std::min<std::size_t>(3, number.size()), ' ') + number + "%" + trailer;
    // The last column stays free: a line that fills it wraps on many terminals.
    const int room = std::max(0, (columns_ ? columns_() : kDefaultColumns) - 1);
    // What follows the label besides the bar: " [", "] " and the percentage with its trailer.
    const int tail = static_cast<int>(percentText.size()) + 4;
    // The bar narrows as the label (up to 40 characters) takes room: 80 columns give room 79; with
    // a 20-character label and " 25%" (tail 8) it would be 51 and is clamped to 30.
    const int bar =
        std::clamp(room - static_cast<int>(std::min(label.size(), kLabelWidth)) - tail, kShortestBar, kBarWidth);
    std::string line;
    // When not even the shortest bar fits, only the percentage is shown, cut to the room.
    if (room >= bar + tail) {
        const auto labelRoom = static_cast<std::size_t>(room - bar - tail);
        // With the numbers above, 50 * 30 / 200 fills 7 of the 30 cells.
        const auto filled = static_cast<int>(done * bar / span);
        line = label.substr(0, std::min(kLabelWidth, labelRoom)) + " [" +
               std::string(static_cast<std::size_t>(filled), '#') +
               std::string(static_cast<std::size_t>(bar - filled), '.') + "] " + percentText;
    } else {
        line = percentText.substr(0, static_cast<std::size_t>(room));
    }

    std::lock_guard lock(mutex_);
    if (line == drawn_) return;
    // Padding covers a longer line drawn before.
    const std::size_t pad = drawn_.size() > line.size() ? drawn_.size() - line.size() : 0;
    // Spaces blank the rest of a longer line drawn before, and as many backspaces bring the cursor
    // back to the new line's end.
    err_ << '\r' << line << std::string(pad, ' ') << std::string(pad, '\b') << std::flush;
    drawn_ = line;
}

void Console::endProgress() {
    std::lock_guard lock(mutex_);
    wipeLocked();
}

void Console::wipeLocked() {
    if (drawn_.empty()) return;
    // Spaces cover the bar and the second carriage return leaves the cursor at column 0 for the
    // text that follows.
    err_ << '\r' << std::string(drawn_.size(), ' ') << '\r' << std::flush;
    drawn_.clear();
}

}  // namespace cli
