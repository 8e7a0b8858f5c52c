/*
 * The display reads the controller as a chain of requests. Each reply is stored in `m_reading`,
 * shown, and followed by entering the next state, whose request `enter` sends. The chain ends
 * after the event counters, which is the one place where the buttons come back, apart from a
 * cancel. The reset and clear commands rejoin the chain through `readAgain`, not through the gate
 * value, so the gate value read first (or on the last Retry) keeps deciding whether the operation
 * counters are read.
 */
#include "CEventDisplay.h"

#include "Confirmation.h"
#include "EventControls.h"
#include "EventTexts.h"
#include "platform/Messages.h"
#include "resources/ids/EventIds.h"

namespace {

// This limit applies to each reply, and it is handed to the line when the line opens.
constexpr std::chrono::seconds kReplyTimeout{20};

}  // namespace

CEventDisplay::CEventDisplay(std::uint8_t deviceAddress, int modelFamily, platform::Handle parent)
    : functions::FunctionDialog(ids::kIddEventDisplay, deviceAddress, modelFamily, parent) {}

bool CEventDisplay::onInitDialog() {
    Dialog::onInitDialog();
    // The lists are prepared before the line opens, so they exist even when the line fails to
    // open.
    functions::prepareEventLists(*this);
    if (!openLineOrEnd({.timeout = kReplyTimeout})) return true;
    enter(ReadState::GateValueSent);
    return true;
}

// The reading sequence: what each reply leads to.
void CEventDisplay::onLineFrame(std::vector<std::uint8_t> reply) {
    switch (m_state) {
    case ReadState::GateValueSent:
        m_reading.gateValue = functions::readGateValue(reply);
        setItemText(ids::kIdcGateValue, functions::gateValueText(m_reading.gateValue));
        // The gate value only chooses the next step: operation counters when it is not 0,
        // otherwise the trace buffer.
        readAgain();
        break;
    case ReadState::OperationCountersSent:
        m_reading.operationCounters = functions::readOperationCounters(reply);
        functions::showOperationCounters(*this, m_reading.operationCounters);
        enter(ReadState::TraceBufferSent);
        break;
    case ReadState::TraceBufferSent:
        m_reading.traceBuffer = functions::readTraceBuffer(reply);
        functions::showTraceBuffer(*this, m_reading.traceBuffer, m_modelFamily);
        enter(ReadState::EventCountersSent);
        break;
    case ReadState::EventCountersSent:
        m_reading.eventGroups = functions::readEventCounters(reply);
        functions::showEventCounters(*this, m_reading.eventGroups);
        // The last trace row is described only after the trace buffer and the event counters of
        // this pass are both in `m_reading`.
        functions::describeLastTraceRow(*this, m_reading);
        functions::enableEventButtons(*this, true);
        reportSettled();
        break;
    case ReadState::ResetCountersSent:
    // A command's reply is not examined: the display simply reads everything again, which shows
    // the command's effect.
    case ReadState::ClearTraceSent: readAgain(); break;
    // No request has been sent yet, so a frame arriving here is ignored.
    case ReadState::Constructed: break;
    }
}

void CEventDisplay::cancelled() {
    // The values read before the cancel stay in `m_reading` and on screen.
    functions::enableEventButtons(*this, true);
    reportSettled();
}

std::vector<unsigned> CEventDisplay::deviceControls() const {
    return {functions::kEventDeviceButtons.begin(), functions::kEventDeviceButtons.end()};
}

protocol::Request CEventDisplay::requestFor(ReadState state) const {
    // The request form depends only on the model family, so every request of this display uses the
    // same form.
    const protocol::RequestForm form = protocol::requestFormFor(m_modelFamily);
    switch (state) {
    case ReadState::GateValueSent: return protocol::gateValueRequest(m_deviceAddress, form);
    case ReadState::OperationCountersSent: return protocol::operationCountersRequest(m_deviceAddress, form);
    case ReadState::TraceBufferSent: return protocol::traceBufferRequest(m_deviceAddress, form);
    case ReadState::EventCountersSent: return protocol::eventCountersRequest(m_deviceAddress, form);
    case ReadState::ResetCountersSent: return protocol::command1233Request(m_deviceAddress, form);
    case ReadState::ClearTraceSent: return protocol::command1231Request(m_deviceAddress, form);
    case ReadState::Constructed: break;
    }
    return {};
}

void CEventDisplay::enter(ReadState state) {
    m_state = state;
    // The buttons are disabled before each request goes out. A second command therefore cannot
    // start while a reply is pending.
    functions::enableEventButtons(*this, false);
    sendRequest(requestFor(state));
}

// The gate value of the first read (or of the last Retry) stays in force. Only a gate
// value read as 0 leaves the operation counters out; an unreadable one does not.
void CEventDisplay::readAgain() {
    // For example, a gate value of 5 rereads from the operation counters, while 0 goes straight to
    // the trace buffer.
    enter(m_reading.gateValue != 0 ? ReadState::OperationCountersSent : ReadState::TraceBufferSent);
}

bool CEventDisplay::onCommand(unsigned id, std::uint16_t code, platform::Handle control) {
    // A selection change in a list that names event codes describes the selected code from what
    // has been read.
    if (code == platform::notify::SelChange && functions::namesEventCodes(id)) {
        functions::describeSelectedCode(*this, m_reading, id);
        return true;
    }
    if (code == platform::notify::ButtonClicked) {
        switch (id) {
        case ids::kIdcResetEventCounters:
            // When the confirmation is declined, nothing is sent and the buttons stay as they are.
            if (functions::confirmed(ids::kIdsConfirmResetEventCounters, handle())) enter(ReadState::ResetCountersSent);
            return true;
        case ids::kIdcClearTraceBuffer:
            if (functions::confirmed(ids::kIdsConfirmClearTraceBuffer, handle())) enter(ReadState::ClearTraceSent);
            return true;
        case ids::kIdcReadAgain: readAgain(); return true;
        case ids::kIdcCopyToClipboard: functions::copyEventLists(*this); return true;
        default: break;
        }
    }
    return Dialog::onCommand(id, code, control);
}
