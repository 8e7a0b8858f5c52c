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
    void doDataExchange(platform::DataExchange& dx) override;
    bool onInitDialog() override;
    // The write button (OK in two of the variants) writes the set once it is checked and
    // confirmed.
    bool onCommand(unsigned id, std::uint16_t code, platform::Handle control) override;
    void onVScroll(std::uint16_t code, int position, platform::Handle scrollBar) override;
    void onArrowKey(platform::Handle focused, bool up) override;

private:
    // The request last sent; after the reply to the values read the dialog waits for the
    // technician in ReadValuesSent.
    // After a write the set is read back (ReadBack...) and compared with what was written.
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
    std::vector<unsigned> deviceControls() const override;
    void enter(Step step);
    std::vector<std::uint8_t> requestFor(Step step) const;
    // A reply that lacks part of the set: says so and offers to read it again.
    void incompleteSet();

    const ReferenceVariant& m_variant;
    ReferenceFields m_fields;
    Step m_step = Step::Constructed;
    ReadBackComparison m_readBack;
};

}  // namespace functions
