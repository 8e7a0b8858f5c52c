#pragma once
// The self-test display: asks the controller for the result of its self test (1241, or
// F00 in the letter form) as soon as it opens and shows the reply in eight fields, from
// the result text down to the two-character module code. A failed request offers Retry,
// which asks again; Cancel leaves the fields as they are.

#include <array>
#include <cstdint>
#include <vector>

#include "FunctionDialog.h"
#include "SelftestReplies.h"

class CSelftestDisplay : public functions::FunctionDialog {
public:
    // `parent` 0: the main window owns the dialog.
    CSelftestDisplay(std::uint8_t deviceAddress, int modelFamily, platform::Handle parent = 0);

    // The controls of the eight fields, in the order of the reply.
    static const std::array<unsigned, 8>& fieldControls();
    // The last reply read, as numbers; empty before the first.
    const functions::SelfTestResult& result() const { return m_result; }

protected:
    bool onInitDialog() override;

private:
    // The request last sent, or nothing sent yet.
    enum class State { ResultAsked, Constructed };

    // A field the reply does not hold stays empty.
    void onLineFrame(std::vector<std::uint8_t> reply) override;
    // Retry asks again; Cancel leaves the fields as they are and the dialog open.
    void retry() override { enter(State::ResultAsked); }
    void cancelled() override {}
    protocol::Request requestFor(State state) const;
    // Moves to `state` and sends its request.
    void enter(State state);

    functions::SelfTestResult m_result;
    State m_state = State::Constructed;
};
