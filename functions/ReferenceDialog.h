#pragma once
// The reference positions: reads the controller's position offsets (signed bytes) and its
// three reference values (0 to 65535), lets the technician change them by typing or with
// the spin buttons, and after a confirmation writes the whole set back, offsets first.
// The dialogs of the three model families differ only in the data of their variant:
// template and controls, the family (request form, where reply data begins, how many
// offsets), which button writes, and how strictly offsets are read at write time.
//
// Offsets spin with 8-bit wrap-around (127 + 1 is -128); reference values stop at 0 and
// 65535. The Up and Down keys step the focused entry as its spin button does. At Write,
// a reference value outside 0 to 65535 is named in a box and nothing is sent, so every
// write carries exactly four hexadecimal digits per value; an offset that is not a
// number from -128 to 127 is named too: the strict variant writes nothing, the lenient
// ones name the stored offset they write instead in the confirmation.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "FunctionDialog.h"
#include "ReferenceReplies.h"
#include "resources/ids/ReferenceIds.h"

namespace functions {

enum class OffsetReading {
    Strict,   // an offset text that is not a number from -128 to 127 stops the write, silently
    Lenient,  // such a text keeps the offset last read or spun, and the write goes on
};

struct ReferenceVariant {
    unsigned templateId;
    int modelFamily;
    std::span<const ids::SpinIds> offsets;    // wire order
    std::span<const ids::SpinIds, 3> values;  // wire order
    unsigned writeButton;                     // IDOK, or a button of its own (OK then only closes)
    OffsetReading reading;
    std::size_t offsetTextLimit;    // most characters an offset edit takes; 0: no limit
    const char* initialOffsetText;  // shown before the first reply
};

class ReferenceDialog : public FunctionDialog {
public:
    // `parent` 0: the main window owns the dialog.
    ReferenceDialog(std::uint8_t deviceAddress, const ReferenceVariant& variant, platform::Handle parent = 0);
    ~ReferenceDialog() override;

    const ReferenceVariant& variant() const { return m_variant; }
    // The set as last read, spun or accepted for writing.
    ReferenceSet referenceSet() const { return {m_offsets, m_values}; }

protected:
    void doDataExchange(platform::DataExchange& dx) override;
    bool onInitDialog() override;
    void onOK() override;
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
    // Retry reads the whole set again, or writes the whole set again; Cancel keeps the
    // dialog open as it is.
    void retry() override;
    void cancelled() override {}
    std::vector<unsigned> deviceControls() const override;
    void enter(Step step);
    std::vector<std::uint8_t> requestFor(Step step) const;

    // Takes the offsets from the reply; false when it does not hold them all.
    bool takeOffsets(const std::vector<std::uint8_t>& reply);
    bool takeValues(const std::vector<std::uint8_t>& reply);
    // A reply that lacks part of the set: says so and offers to read it again.
    void incompleteSet();
    void openForEditing();
    // Compares the read-back reply with the set written; the differing entries, as
    // "Drive 1: 5 (written 6)", noted in m_readBackDiffers.
    void compareReadBackOffsets(const std::vector<std::uint8_t>& reply);
    void compareReadBackValues(const std::vector<std::uint8_t>& reply);
    void write();
    // Says which entry holds `text` that is not a number from `minimum` to `maximum`.
    std::string refusedEntry(unsigned edit, const std::string& text, int minimum, int maximum) const;
    void spinOffset(std::size_t k, int delta);
    void spinValue(std::size_t j, int delta);

    const ReferenceVariant& m_variant;
    std::vector<std::int8_t> m_offsets;
    std::vector<std::string> m_offsetTexts;
    std::array<std::uint16_t, 3> m_values{};
    Step m_step = Step::Constructed;
    std::string m_readBackDiffers;
};

}  // namespace functions
