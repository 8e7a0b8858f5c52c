#pragma once
// The reset of the operator panel's passwords: an invisible function window that, after
// the technician confirms, sends 1034 and then 1036 with the reset value of the profile,
// reports success and ends itself. Numeric-form controllers only.

#include <cstdint>
#include <string>
#include <vector>

#include "FunctionWindow.h"

class CResetUIPasswords : public functions::FunctionWindow {
public:
    CResetUIPasswords() : FunctionWindow("CResetUIPasswords") {}

protected:
    bool onStart() override;

private:
    // The command last sent, or none yet.
    enum class State { FirstSent, SecondSent, Done };

    void onLineFrame(std::vector<std::uint8_t> reply) override;
    void retry() override { enter(m_state); }

    protocol::Request requestFor(State state) const;
    // Moves to `state` and sends its request.
    void enter(State state);

    std::string m_resetValue;
    State m_state = State::Done;
};
