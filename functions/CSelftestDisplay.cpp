/*
 * Shows the controller's self-test result in a dialog. Opening the dialog opens the line and sends
 * the one request. The single reply is parsed into m_result, and its texts fill the field controls
 * in order. Retry sends the same request again.
 */
#include "CSelftestDisplay.h"

#include "SelftestTexts.h"
#include "protocol/ControllerRequests.h"
#include "resources/ids/SelfTestIds.h"

CSelftestDisplay::CSelftestDisplay(std::uint8_t deviceAddress, int modelFamily, platform::Handle parent)
    : functions::FunctionDialog(ids::kIddSelfTest, deviceAddress, modelFamily, parent) {}

const std::array<unsigned, 8>& CSelftestDisplay::fieldControls() { return ids::kSelfTestFieldIds; }

bool CSelftestDisplay::onInitDialog() {
    Dialog::onInitDialog();
    // When the line cannot be opened the dialog has already ended, yet initialisation still
    // reports success.
    if (!openLineOrEnd({.timeout = std::chrono::seconds(10)})) return true;
    enter(State::ResultAsked);
    return true;
}

// The dialogue's state table: the one reply fills the fields.
void CSelftestDisplay::onLineFrame(std::vector<std::uint8_t> reply) {
    switch (m_state) {
    case State::ResultAsked:
        m_result = functions::readSelfTest(reply, m_modelFamily);
        // The index follows the texts one by one, so the n-th text goes to the n-th field control.
        for (std::size_t i = 0; const std::string& text : functions::selfTestFieldTexts(m_result))
            setItemText(ids::kSelfTestFieldIds[i++], text);
        reportSettled();
        break;
    // A reply that arrives before any request was sent is ignored.
    case State::Constructed: break;
    }
}

protocol::Request CSelftestDisplay::requestFor(State state) const {
    switch (state) {
    case State::ResultAsked: return protocol::selfTestRequest(m_deviceAddress, protocol::requestFormFor(m_modelFamily));
    case State::Constructed: break;
    }
    // Constructed has no request of its own and yields an empty one.
    return {};
}

void CSelftestDisplay::enter(State state) {
    m_state = state;
    sendRequest(requestFor(state));
}
