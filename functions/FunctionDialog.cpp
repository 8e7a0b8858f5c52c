/*
 * Gives the modal function dialogs their shared behaviour: opening the line or ending, recording
 * that the dialogue has settled, routing line messages, and reacting when the port goes. m_settled
 * is set by reportSettled and never cleared here. Together with awaitingReply it decides whether a
 * lost port ends the dialog or only disables the device controls.
 */
#include "FunctionDialog.h"

#include "FunctionStatus.h"
#include "platform/Messages.h"
#include "protocol/LineMessages.h"
#include "serial/V24.h"

namespace functions {

bool FunctionDialog::openLineOrEnd(const protocol::LineSetup& setup) {
    if (openLine(handle(), setup)) return true;
    // The dialog ends at once when the port cannot be opened, and the caller gets false so it does
    // not go on.
    endDialog(platform::IDOK);
    return false;
}

void FunctionDialog::reportSettled() {
    m_settled = true;
    reportFunctionStatus(*this, FunctionStatus::Settled);
}

void FunctionDialog::onLineLost(const serial::V24& port) {
    port.TellGone(handle());
    // Before the first rest, or with a request still out, the dialog cannot go on and ends with
    // Cancel.
    if (!m_settled || awaitingReply()) {
        endDialog(platform::IDCANCEL);
        return;
    }
    // After rest the dialog stays open with its results; the line is silenced and the device
    // controls are disabled.
    silenceLine();
    for (unsigned control : deviceControls()) enableItem(control, false);
}

void FunctionDialog::finish(int result, const Notice& notice) {
    silenceLine();
    // The line is silenced before the box, so no line message reaches the handlers while the box
    // is up.
    tell(notice, handle());
    endDialog(result);
}

void FunctionDialog::onDestroy() {
    Dialog::onDestroy();
    // No further message may reach the closed dialog; the line dies with it as its child.
    silenceLine();
    reportFunctionStatus(*this, FunctionStatus::Ended);
}

platform::LResult FunctionDialog::onMessage(std::uint32_t message, platform::WParam wParam, platform::LParam lParam) {
    // Line messages are routed first; WM_LINE_LOST carries the port in lParam, and a null lParam
    // is ignored.
    if (routeLineMessage(message, wParam, lParam)) return 0;
    if (message == protocol::WM_LINE_LOST) {
        if (const auto* port = reinterpret_cast<const serial::V24*>(lParam)) onLineLost(*port);
        return 0;
    }
    return Dialog::onMessage(message, wParam, lParam);
}

}  // namespace functions
