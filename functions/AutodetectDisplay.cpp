/*
 * The dialog's controls are looked up on each use, and a control the dialog does not have is
 * skipped. `add` keeps the answer and appends its row in the same call, so a list row's index is
 * also its answer's index in `m_answers`. `selected` relies on this to turn the list's current
 * selection back into a record.
 */
#include "AutodetectDisplay.h"

#include "platform/Dialog.h"
#include "platform/ListBox.h"
#include "platform/ProgressBar.h"
#include "platform/ResourceModule.h"
#include "platform/TextFormat.h"
#include "resources/ids/AutodetectIds.h"

namespace functions {

void AutodetectDisplay::showStart() {
    showStatus(platform::loadString(ids::kIdsScanStarting));
    if (auto* progress = m_dialog.item<platform::ProgressBar>(ids::kIdcScanProgress)) {
        // The bar runs from 0 to kLastScanId (15) and `showAsking` sets it to the id being asked,
        // so it reaches its end at the last id.
        progress->setRange(0, kLastScanId);
        progress->setPosition(0);
    }
}

void AutodetectDisplay::showAsking(std::uint8_t deviceId) {
    if (auto* progress = m_dialog.item<platform::ProgressBar>(ids::kIdcScanProgress)) progress->setPosition(deviceId);
    showStatus(platform::formatText(platform::loadString(ids::kIdsScanningId), static_cast<int>(deviceId)));
}

void AutodetectDisplay::showFinished() { showStatus(platform::loadString(ids::kIdsScanFinished)); }

void AutodetectDisplay::showLineLost(std::uint8_t deviceId) {
    showStatus(platform::formatText(platform::loadString(ids::kIdsScanLineLost), static_cast<int>(deviceId)));
}

void AutodetectDisplay::add(ScanAnswer answer) {
    m_answers.push_back(std::move(answer));
    const ScanAnswer& added = m_answers.back();
    if (auto* list = m_dialog.item<platform::ListBox>(ids::kIdcScanList)) {
        // "%02i" pads the id to two digits: id 3 gives "ID 03".
        list->addString(platform::formatText("ID %02i: %s: %s", static_cast<int>(added.deviceId),
                                             std::string(added.family->kind), added.text));
    }
}

const ScanAnswer* AutodetectDisplay::selected() const {
    const auto* list = m_dialog.item<platform::ListBox>(ids::kIdcScanList);
    // A missing list counts as no selection, just like the list's -1.
    const int row = list != nullptr ? list->getCurSel() : -1;
    // A row beyond the kept answers also yields null, never an out-of-range index.
    if (row < 0 || static_cast<std::size_t>(row) >= m_answers.size()) return nullptr;
    return &m_answers[static_cast<std::size_t>(row)];
}

void AutodetectDisplay::showStatus(const std::string& text) { m_dialog.setItemText(ids::kIdcScanStatus, text); }

}  // namespace functions
