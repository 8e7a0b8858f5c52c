#pragma once
// The reset of the operator panel's passwords: an invisible function window that, after
// the technician confirms, sends 1034 and then 1036 with the reset value of the profile,
// reports success and ends itself. Numeric-form controllers only.

#include <cstdint>
#include <string>
#include <vector>

#include "FunctionWindow.h"
#include "LineEvents.h"
#include "protocol/ControllerRequests.h"

class CResetUIPasswords : public functions::FunctionWindow, public functions::LineEvents {
public:
    CResetUIPasswords();
    ~CResetUIPasswords() override;

protected:
    bool onStart() override;
    void postNcDestroy() override;
    platform::LResult onMessage(std::uint32_t message, platform::WParam wParam, platform::LParam lParam) override;

private:
    // The command last sent, or the end of the dialogue.
    enum class State { FirstSent, SecondSent, Done };

    void onLineFrame(std::vector<std::uint8_t> reply) override;
    void onLineError(protocol::LineError error, std::vector<std::uint8_t> reply) override;

    protocol::Request requestFor(State state) const;
    // Moves to `state` and sends its request.
    void enter(State state);
    void succeeded();
    void end();

    std::string m_resetValue;
    std::vector<std::uint8_t> m_reply;
    State m_state = State::Done;
};
