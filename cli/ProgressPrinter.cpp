/*
 * Mirrors the function windows' progress onto the console while passing every backend call to the
 * inner backend. windowChanged recognises either a progress bar or the transfer dialog (or a child
 * of it), draws it through Console, and records its handle in shown_. showTransfer also keeps the
 * start time and last byte count of the transfer so it can add a remaining-time estimate. When the
 * shown window is hidden, emptied or destroyed, the console progress line is ended and shown_ is
 * reset to 0.
 */
#include "ProgressPrinter.h"

#include "Console.h"
#include "RemainingTime.h"
#include "functions/CTransProg.h"
#include "platform/ProgressBar.h"

namespace cli {

ProgressPrinter::ProgressPrinter(platform::UiBackend& inner, Console& console) : inner_(inner), console_(console) {}

void ProgressPrinter::windowChanged(platform::Window& window) {
    // The inner backend sees the change first, so the window's own handling is done before the
    // console reads its state.
    inner_.windowChanged(window);
    // The transfer progress dialog shows its count in texts: the dialog or one of them changed.
    const auto* transfer = dynamic_cast<const CTransProg*>(&window);
    // A change to one of the dialog's texts arrives with the text control as `window`, so its
    // parent is tried as well.
    if (transfer == nullptr) transfer = dynamic_cast<const CTransProg*>(window.parent());
    if (transfer != nullptr) {
        showTransfer(*transfer);
        return;
    }
    const auto* bar = dynamic_cast<const platform::ProgressBar*>(&window);
    // A hidden bar is skipped without touching shown_, so a line already drawn stays until its
    // window is destroyed.
    if (bar == nullptr || !bar->isVisible()) return;
    const platform::Window* owner = bar->parent();
    console_.showProgress(owner != nullptr ? owner->text() : std::string(), bar->position(), bar->minimum(),
                          bar->maximum());
    shown_ = bar->handle();
}

void ProgressPrinter::showTransfer(const CTransProg& transfer) {
    // A hidden dialog or one with total 0 ends the line only if this dialog drew it, leaving
    // another window's line alone.
    if (!transfer.isVisible() || transfer.total() == 0) {
        if (shown_ == transfer.handle()) {
            console_.endProgress();
            shown_ = 0;
        }
        return;
    }
    const auto now = std::chrono::steady_clock::now();
    // A transfer starts over when it is shown anew or its count goes back.
    if (shown_ != transfer.handle() || transfer.byteCount() < lastCount_) started_ = now;
    lastCount_ = transfer.byteCount();
    shown_ = transfer.handle();
    console_.showProgress(transfer.text(), static_cast<int>(transfer.byteCount()), 0,
                          static_cast<int>(transfer.total()),
                          remainingTimeText(now - started_, transfer.byteCount(), transfer.total()));
}

void ProgressPrinter::windowDestroyed(platform::Window& window) {
    // Checked before the inner backend handles the destruction; shown_ of 0 means nothing is
    // drawn, so no handle is compared then.
    if (shown_ != 0 && window.handle() == shown_) {
        console_.endProgress();
        shown_ = 0;
    }
    inner_.windowDestroyed(window);
}

}  // namespace cli
