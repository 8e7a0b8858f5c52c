#pragma once
// What the auto-detection dialog shows of its scan: the status line and the progress bar
// (the id it asks, where it ended) and the list with one row per answer, "ID 03: Halvex:
// HALVEX V2.07 #03" (the id's two digits, the kind of its model family, its text). Each
// row's answer is kept as its record (AutodetectReplies.h), so that the selected row names
// the answer the technician chose.

#include <cstdint>
#include <vector>

#include "AutodetectReplies.h"

namespace platform {
class Dialog;
}

namespace functions {

// The scan asks the device ids 0 to kLastScanId.
inline constexpr std::uint8_t kLastScanId = 15;

class AutodetectDisplay {
public:
    explicit AutodetectDisplay(platform::Dialog& dialog) : m_dialog(dialog) {}

    // Before the first request: the status says the scan starts, the bar stands at id 0.
    void showStart();
    // The scan asks `deviceId`.
    void showAsking(std::uint8_t deviceId);
    // The scan asked every id.
    void showFinished();
    // The scan stopped at `deviceId`, where the line was lost.
    void showLineLost(std::uint8_t deviceId);

    // Keeps `answer` and lists its row.
    void add(ScanAnswer answer);
    // The answer of the selected row; null while no row is selected.
    const ScanAnswer* selected() const;

private:
    void showStatus(const std::string& text);

    platform::Dialog& m_dialog;
    std::vector<ScanAnswer> m_answers;  // one per row of the list
};

}  // namespace functions
