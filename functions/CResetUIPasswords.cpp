#include "CResetUIPasswords.h"

#include "Confirmation.h"
#include "PasswordResetValue.h"
#include "platform/Messages.h"
#include "platform/ResourceModule.h"
#include "platform/Shell.h"
#include "platform/TextFormat.h"
#include "protocol/JB_V24.h"
#include "resources/ids/FramIds.h"
#include "resources/ids/FunctionIds.h"
#include "resources/ids/ShellIds.h"

namespace {

constexpr std::chrono::seconds kReplyTimeout{5};

}  // namespace

bool CResetUIPasswords::onStart() {
    if (!openLine(handle(), {.timeout = kReplyTimeout})) return false;
    SetBusy(true);
    m_resetValue = functions::passwordResetValue();
    if (!protocol::isValidResetValue(m_resetValue)) {
        // A value edited by hand in the settings file: nothing is sent.
        finish(platform::IDCANCEL,
               {platform::formatText(platform::loadString(ids::kIdsPasswordResetValueInvalid), m_resetValue),
                platform::loadString(ids::kIdsConfirmCaption), platform::MessageIcon::Error});
        return true;
    }
    if (functions::confirmed(ids::kIdsConfirmPasswordReset, handle())) {
        enter(State::FirstSent);
    } else {
        finish(platform::IDCANCEL, {});
    }
    return true;
}

// The dialogue's state table: what each reply leads to.
void CResetUIPasswords::onLineFrame(std::vector<std::uint8_t> /*reply*/) {
    switch (m_state) {
    case State::FirstSent: enter(State::SecondSent); break;
    case State::SecondSent:
        // Both modem control lines low: the controller leaves its service state.
        line()->SetLines(false, false);
        finish(platform::IDOK,
               functions::notice(ids::kIdsPasswordsReset, ids::kIdsAppCaption, platform::MessageIcon::Information));
        break;
    case State::Done: break;
    }
}

protocol::Request CResetUIPasswords::requestFor(State state) const {
    const auto step =
        state == State::FirstSent ? protocol::PasswordResetStep::First : protocol::PasswordResetStep::Second;
    // The value was checked before the first request.
    return protocol::passwordResetRequest(m_deviceAddress, step, m_resetValue).value_or(protocol::Request{});
}

void CResetUIPasswords::enter(State state) {
    m_state = state;
    if (state != State::Done) sendRequest(requestFor(state));
}
