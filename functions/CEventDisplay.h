#pragma once
// The event display: reads the gate value, the operation counters (only when the gate
// value is not 0), the controller's trace buffer and the event counters by module group,
// shows them with the description of the code the technician selects, sends the two
// confirmed commands (reset the event counters, clear the trace buffer) and reads
// everything again after each, and copies all of it to the clipboard as plain text.

#include <cstdint>
#include <vector>

#include "EventReplies.h"
#include "FunctionDialog.h"
#include "protocol/ControllerRequests.h"

class CEventDisplay : public functions::FunctionDialog {
public:
    // `parent` 0: the main window owns the dialog.
    CEventDisplay(std::uint8_t deviceAddress, int modelFamily, platform::Handle parent = 0);

    // What the display has read so far, as numbers.
    const functions::EventReading& reading() const { return m_reading; }
    int modelFamily() const { return m_modelFamily; }

protected:
    bool onInitDialog() override;
    bool onCommand(unsigned id, std::uint16_t code, platform::Handle control) override;

private:
    // The request last sent, or nothing sent yet.
    enum class ReadState {
        GateValueSent,          // 1235
        OperationCountersSent,  // 1234
        TraceBufferSent,        // 1230
        EventCountersSent,      // 1232; after its reply the display rests here
        ResetCountersSent,      // 1233
        ClearTraceSent,         // 1231
        Constructed,
    };

    void onLineFrame(std::vector<std::uint8_t> reply) override;
    // Retry reads everything again from the gate value.
    void retry() override { enter(ReadState::GateValueSent); }
    // Cancel keeps what was shown so far and gives the buttons back.
    void cancelled() override;
    std::vector<unsigned> deviceControls() const override;
    protocol::Request requestFor(ReadState state) const;
    // Moves to `state` and sends its request; the buttons wait for the display to rest.
    void enter(ReadState state);
    // Reads again from the operation counters (gate value not 0) or the trace buffer.
    void readAgain();

    functions::EventReading m_reading;
    ReadState m_state = ReadState::Constructed;
};
