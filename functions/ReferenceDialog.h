#pragma once
// The reference positions: reads the controller's position offsets (signed bytes) and its
// three reference values (0 to 65535), lets the technician change them by typing or with
// the spin buttons (ReferenceFields.h), and after a check and a confirmation
// (ReferenceWriteCheck.h) writes the whole set back, offsets first, then reads it back and
// compares (ReferenceReadBack.h). The dialogs of the three model families differ only in
// the data of their variant (ReferenceVariant.h). The Up and Down keys step the focused
// entry as its spin button does.

#include <cstdint>
#include <vector>

#include "FunctionDialog.h"
#include "ReferenceControls.h"
#include "ReferenceFields.h"
#include "ReferenceReadBack.h"
#include "ReferenceReplies.h"
#include "ReferenceVariant.h"

namespace functions {

class ReferenceDialog : public FunctionDialog {
public:
    // `parent` 0: the main window owns the dialog.
    ReferenceDialog(std::uint8_t deviceAddress, const ReferenceVariant& variant, platform::Handle parent = 0);

    const ReferenceVariant& variant() const { return m_variant; }
    // The set as last read, spun or accepted for writing.
    ReferenceSet referenceSet() const { return m_fields.set(); }

protected:
    void doDataExchange(platform::DataExchange& dx) override { m_fields.exchange(dx, m_variant); }
    bool onInitDialog() override;
    // The write button (OK in two variants) writes the set once checked and confirmed.
    bool onCommand(unsigned id, std::uint16_t code, platform::Handle control) override;
    void onVScroll(std::uint16_t code, int position, platform::Handle scrollBar) override;
    void onArrowKey(platform::Handle focused, bool up) override;

private:
    // The request last sent. The dialog waits for the technician in ReadValuesSent; after
    // a write it reads the set back (ReadBack...) and compares it with what it wrote.
    enum class Step {
        Constructed,
        ReadOffsetsSent,
        ReadValuesSent,
        WriteOffsetsSent,
        WriteValuesSent,
        ReadBackOffsetsSent,
        ReadBackValuesSent
    };

    void onLineFrame(std::vector<std::uint8_t> reply) override;
    // Retry reads the whole set again, writes the whole set again or reads it back again;
    // Cancel keeps the dialog open as it is.
    void retry() override;
    void cancelled() override {}
    std::vector<unsigned> deviceControls() const override { return referenceDeviceControls(m_variant); }
    void enter(Step step);
    std::vector<std::uint8_t> requestFor(Step step) const;
    // Shows what a read reply held: true when it was the whole set. One that lacks part of
    // it says so and offers to read it again.
    bool shownWhole(bool complete);

    const ReferenceVariant& m_variant;
    ReferenceFields m_fields;
    Step m_step = Step::Constructed;
    ReadBackComparison m_readBack;
};

}  // namespace functions
