#pragma once
// What every function window's dialogue with the controller shares, modal or modeless: it
// owns the line its window opened, sends requests on it, hands each reply to the window
// as an argument, answers a failed request with the shared Retry/Cancel box (Retry sends
// the current state's request again, Cancel finishes; a window overrides onLineError
// only where its dialogue does otherwise), and has one way out: finish(), which silences
// the line, tells the outcome and ends the window (FunctionDialog, FunctionWindow).
//
// A function window is then its state table: one scoped enum of states, onLineFrame and
// (where it differs) onLineError each one switch over them, one requestFor(state) and an
// enter(state) that sends it with sendRequest().

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Shell.h"
#include "platform/Types.h"
#include "protocol/LineMessages.h"
#include "protocol/ControllerRequests.h"
#include "protocol/OpenControllerLine.h"

namespace protocol {
class JB_V24;
class Line;
}  // namespace protocol

namespace functions {

// What a window tells the technician as it finishes; no text, no box.
struct Notice {
    std::string text;
    std::string caption;
    platform::MessageIcon icon = platform::MessageIcon::Information;
};

// How a step ends the window: with `result` (IDOK, IDCANCEL), telling `notice`.
struct Outcome {
    int result;
    Notice notice;
};

// The notice of text `textId` under caption `captionId`.
Notice notice(unsigned textId, unsigned captionId, platform::MessageIcon icon);
// Shows `notice` in a box with OK over `owner`; nothing for a notice without a text.
void tell(const Notice& notice, platform::Handle owner);

class Dialogue {
protected:
    Dialogue(std::uint8_t deviceAddress, int modelFamily)
        : m_deviceAddress(deviceAddress), m_modelFamily(modelFamily) {}
    ~Dialogue() = default;

    // Opens the controller line of `window`; false when the port cannot be opened (the
    // technician was told).
    bool openLine(platform::Handle window, const protocol::LineSetup& setup);
    // Takes a line of another kind (the downloads' lines) that `window` opened; false for null.
    bool adoptLine(protocol::Line* line);
    // The line, null before it is open.
    protocol::Line* line() const { return m_line; }
    // Sends one request on the line and waits for its reply.
    void sendRequest(const protocol::Request& request);
    // A request was sent and neither its reply nor its failure has come yet.
    bool awaitingReply() const { return m_awaitingReply; }
    // Hands the line's messages to the handlers below, each reply copied from the line
    // first; true when `message` came from the line (and was handled, or dropped after
    // silenceLine()).
    bool routeLineMessage(std::uint32_t message, platform::WParam wParam, platform::LParam lParam);

    // A valid reply (none comes to a window that sends nothing).
    virtual void onLineFrame(std::vector<std::uint8_t> /*reply*/) {}
    // Reply bytes received so far, at each multiple of the line's progress step.
    virtual void onLineProgress(std::size_t /*received*/) {}
    // A download line found the text it watched for (download lines only; their
    // WM_LINE_FRAME carries no frame and means that the device answered).
    virtual void onLineTrigger() {}
    // No further message of the line reaches the window's handlers.
    void silenceLine();

    // A failed request (the faulty reply for checksum and status errors, empty after a
    // time-out): the shared Retry/Cancel box; Retry calls retry(), Cancel cancelled().
    virtual void onLineError(protocol::LineError error, std::vector<std::uint8_t> reply);
    // Sends the request of the current state again (windows that offer Retry).
    virtual void retry() {}
    // The technician cancelled after a failed request: finish(IDCANCEL) unless the window
    // goes on without the reply.
    virtual void cancelled();
    // The one way out: silences the line, shows the notice (when it has a text) and ends
    // the window with `result`.
    virtual void finish(int result, const Notice& notice) = 0;

    std::uint8_t m_deviceAddress;  // 0x80 or-ed with the device id
    int m_modelFamily;             // protocol/ModelFamily.h

private:
    // Children of the window: they go with it.
    protocol::Line* m_line = nullptr;
    protocol::JB_V24* m_controllerLine = nullptr;
    bool m_awaitingReply = false;
    bool m_silenced = false;
};

}  // namespace functions
