#include "CResetUIPasswords.h"

#include "LineFailureBox.h"
#include "PasswordResetValue.h"
#include "platform/Debug.h"
#include "platform/ResourceModule.h"
#include "platform/Shell.h"
#include "platform/TextFormat.h"
#include "protocol/JB_V24.h"
#include "protocol/OpenControllerLine.h"
#include "resources/ids/FramIds.h"
#include "resources/ids/FunctionIds.h"
#include "resources/ids/ShellIds.h"

namespace {

constexpr std::uint32_t kReplyTimeout = 5;

}  // namespace

CResetUIPasswords::CResetUIPasswords() = default;

CResetUIPasswords::~CResetUIPasswords() = default;

bool CResetUIPasswords::onStart() {
    if (protocol::openControllerLine(handle(), {.timeoutTicks = kReplyTimeout}) == nullptr) return false;
    SetBusy(true);
    m_resetValue = functions::passwordResetValue();
    if (!protocol::isValidResetValue(m_resetValue)) {
        // A value edited by hand in the settings file: nothing is sent.
        platform::messageBox(
            platform::formatText(platform::loadString(ids::kIdsPasswordResetValueInvalid), m_resetValue),
            platform::loadString(ids::kIdsConfirmCaption), platform::MessageIcon::Error, platform::MessageButtons::Ok,
            handle());
        end();
        return true;
    }
    const int answer = platform::messageBox(platform::loadString(ids::kIdsConfirmPasswordReset),
                                            platform::loadString(ids::kIdsConfirmCaption),
                                            platform::MessageIcon::Warning, platform::MessageButtons::YesNo, handle());
    if (answer == platform::IDYES) {
        enter(State::FirstSent);
    } else {
        end();
    }
    return true;
}

// The dialogue's state table: what each reply leads to.
void CResetUIPasswords::onLineFrame(std::vector<std::uint8_t> reply) {
    m_reply = std::move(reply);
    switch (m_state) {
    case State::FirstSent: enter(State::SecondSent); break;
    case State::SecondSent: succeeded(); break;
    case State::Done: break;  // a late reply changes nothing
    }
}

// Retry repeats the command that failed; Cancel ends the function.
void CResetUIPasswords::onLineError(protocol::LineError error, std::vector<std::uint8_t> reply) {
    m_reply = std::move(reply);
    if (m_state == State::Done) return;
    if (functions::askRetryAfter(error, m_reply, m_nModelFamily)) {
        enter(m_state);
    } else {
        end();
    }
}

protocol::Request CResetUIPasswords::requestFor(State state) const {
    const auto step =
        state == State::FirstSent ? protocol::PasswordResetStep::First : protocol::PasswordResetStep::Second;
    // The value was checked before the first request.
    return protocol::passwordResetRequest(m_byDeviceAddress, step, m_resetValue).value_or(protocol::Request{});
}

void CResetUIPasswords::enter(State state) {
    m_state = state;
    if (state == State::Done) return;
    if (protocol::JB_V24* line = protocol::g_currentLine) line->SendMessage(requestFor(state));
}

void CResetUIPasswords::succeeded() {
    m_state = State::Done;
    if (protocol::JB_V24* line = protocol::g_currentLine) {
        // Both modem control lines low: the controller leaves its service state.
        line->SetLines(false, false);
        line->SetNotifyWindow(0);
    }
    platform::messageBox(platform::loadString(ids::kIdsPasswordsReset), platform::loadString(ids::kIdsAppCaption),
                         platform::MessageIcon::Information, platform::MessageButtons::Ok, handle());
    end();
}

void CResetUIPasswords::end() {
    m_state = State::Done;
    SetBusy(false);
    EndFunction();
}

void CResetUIPasswords::postNcDestroy() {
    platform::debugTrace("CResetUIPasswords::PostNcDestroy\n");
    FunctionWindow::postNcDestroy();
}

platform::LResult CResetUIPasswords::onMessage(std::uint32_t message, platform::WParam wParam,
                                               platform::LParam lParam) {
    if (routeLineMessage(message, wParam, lParam)) return 0;
    return FunctionWindow::onMessage(message, wParam, lParam);
}
