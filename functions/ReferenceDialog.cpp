/*
 * Runs the reference dialog's exchange with the controller as a chain of requests, each sent by
 * enter and answered through onLineFrame. m_step always names the request that is outstanding, so
 * each reply is read for that request. The set lives in m_fields: reads fill it, the spin buttons
 * and typing change it, and the write and read-back requests are built from it. Retry after a line
 * failure re-enters the first step of the current pair.
 */
#include "ReferenceDialog.h"

#include "ReferenceControls.h"
#include "ReferenceIncompleteBox.h"
#include "ReferenceWriteCheck.h"
#include "protocol/ControllerRequests.h"

namespace functions {

ReferenceDialog::ReferenceDialog(std::uint8_t deviceAddress, const ReferenceVariant& variant, platform::Handle parent)
    : FunctionDialog(variant.templateId, deviceAddress, variant.modelFamily, parent),
      m_variant(variant),
      m_fields(variant.offsets.size(), variant.initialOffsetText) {}

bool ReferenceDialog::onInitDialog() {
    Dialog::onInitDialog();
    // If the line cannot be opened, nothing is sent and the entries are left as the template made
    // them.
    if (!openLineOrEnd({.timeout = std::chrono::seconds(10)})) return true;
    // The entries are closed before the first request, so nothing can be spun or written during
    // the read.
    closeReferenceEntries(*this, m_variant);
    enter(Step::ReadOffsetsSent);
    return true;
}

// The dialogue's state table: what each reply leads to.
void ReferenceDialog::onLineFrame(std::vector<std::uint8_t> reply) {
    switch (m_step) {
    case Step::ReadOffsetsSent:
        // An incomplete offsets reply stops the chain; shownWhole has already restarted it or
        // settled the dialog.
        if (shownWhole(m_fields.takeOffsets(reply, m_modelFamily))) enter(Step::ReadValuesSent);
        break;
    case Step::ReadValuesSent:
        if (!shownWhole(m_fields.takeValues(reply, m_modelFamily))) break;
        openReferenceEntries(*this, m_variant);
        // The dialog now waits in ReadValuesSent until the write button starts a write.
        reportSettled();
        break;
    // A write reply's content is not read; any reply that arrives moves on to the next request.
    case Step::WriteOffsetsSent: enter(Step::WriteValuesSent); break;
    case Step::WriteValuesSent: enter(Step::ReadBackOffsetsSent); break;
    case Step::ReadBackOffsetsSent:
        m_readBack.compareOffsets(*this, m_variant, reply, m_fields.set());
        enter(Step::ReadBackValuesSent);
        break;
    case Step::ReadBackValuesSent:
        m_readBack.compareValues(*this, m_variant, reply, m_fields.set());
        // The comparison is against m_fields.set(), the same set the write requests were built
        // from, so an entry that the read-back lacks shows as "?" instead of a mismatch.
        finish(m_readBack.result(), m_readBack.notice());
        break;
    case Step::Constructed: break;
    }
}

void ReferenceDialog::retry() {
    switch (m_step) {
    case Step::ReadOffsetsSent:
    // A failure on the values request resends the offsets request too, so the set is always read,
    // written or read back as a pair.
    case Step::ReadValuesSent: enter(Step::ReadOffsetsSent); break;
    case Step::WriteOffsetsSent:
    case Step::WriteValuesSent: enter(Step::WriteOffsetsSent); break;
    case Step::ReadBackOffsetsSent:
    case Step::ReadBackValuesSent: enter(Step::ReadBackOffsetsSent); break;
    case Step::Constructed: break;
    }
}

bool ReferenceDialog::shownWhole(bool complete) {
    // The fields are refreshed even for an incomplete reply, so the parts that did arrive are
    // shown while the rest keep their earlier values.
    updateData(false);
    if (complete) return true;
    if (askToReadIncompleteSetAgain(handle())) {
        enter(Step::ReadOffsetsSent);
    } else {
        // The entries are not opened on this path, so an incomplete set cannot be written.
        reportSettled();  // the set stays closed for editing
    }
    return false;
}

std::vector<std::uint8_t> ReferenceDialog::requestFor(Step step) const {
    // Each request is built in the form the model family uses.
    const protocol::RequestForm form = protocol::requestFormFor(m_modelFamily);
    switch (step) {
    case Step::ReadOffsetsSent:
    case Step::ReadBackOffsetsSent: return protocol::readOffsetsRequest(m_deviceAddress, form);
    case Step::ReadValuesSent:
    case Step::ReadBackValuesSent: return protocol::readReferenceValuesRequest(m_deviceAddress, form);
    // The write requests carry the set as it is when they are sent, so a retried write sends the
    // same set unless it was changed in between.
    case Step::WriteOffsetsSent: return protocol::writeOffsetsRequest(m_deviceAddress, form, m_fields.set().offsets);
    case Step::WriteValuesSent:
        return protocol::writeReferenceValuesRequest(m_deviceAddress, form, m_fields.set().values);
    case Step::Constructed: break;
    }
    // Constructed has no request and gives an empty frame.
    return {};
}

void ReferenceDialog::enter(Step step) {
    // m_step is set before sending, so the reply is handled as the answer to this step.
    m_step = step;
    sendRequest(requestFor(step));
}

bool ReferenceDialog::onCommand(unsigned id, std::uint16_t code, platform::Handle control) {
    if (id != m_variant.writeButton || code != platform::notify::ButtonClicked)
        return FunctionDialog::onCommand(id, code, control);
    // The write starts only after readyToWrite's check and confirmation; the click is handled
    // either way.
    if (readyToWrite(*this, m_variant, m_fields)) enter(Step::WriteOffsetsSent);
    return true;
}

void ReferenceDialog::onArrowKey(platform::Handle focused, bool up) {
    // An arrow key goes through onVScroll with the spin's handle, so typing and spinning share one
    // path.
    if (const platform::Handle spin = enabledSpinBeside(*this, m_variant, focused))
        onVScroll(up ? platform::scroll::LineUp : platform::scroll::LineDown, 0, spin);
}

// The arrows of a spin button step its entry; its other parts do nothing.
void ReferenceDialog::onVScroll(std::uint16_t code, int /*position*/, platform::Handle scrollBar) {
    // The fields are read back first, so a typed value is the starting point of the step; if that
    // read fails, nothing is stepped.
    if (!updateData(true)) return;
    if (code != platform::scroll::LineUp && code != platform::scroll::LineDown) return;
    if (const auto entry = entryOfSpin(*this, m_variant, scrollBar))
        m_fields.step(*entry, code == platform::scroll::LineUp ? 1 : -1);
    // The stepped value is written back to the fields, which also shows an offset's new text.
    updateData(false);
}

}  // namespace functions
