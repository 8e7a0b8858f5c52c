#include "ReferenceDialog.h"

#include "Confirmation.h"
#include "LineFailureBox.h"
#include "OffsetText.h"
#include "ReferenceReplies.h"
#include "platform/DataExchange.h"
#include "platform/Edit.h"
#include "platform/Messages.h"
#include "platform/ResourceModule.h"
#include "platform/Shell.h"
#include "platform/TextFormat.h"
#include "protocol/ControllerRequests.h"
#include "protocol/ModelFamily.h"
#include "resources/ids/FunctionIds.h"
#include "resources/ids/ShellIds.h"

namespace functions {
namespace {

constexpr std::chrono::seconds kReplyTimeout{10};

std::string offsetText(std::int8_t offset) { return platform::formatText("%i", static_cast<int>(offset)); }

}  // namespace

ReferenceDialog::ReferenceDialog(std::uint8_t deviceAddress, const ReferenceVariant& variant, platform::Handle parent)
    : FunctionDialog(variant.templateId, deviceAddress, variant.modelFamily, parent),
      m_variant(variant),
      m_offsets(variant.offsets.size(), 0),
      m_offsetTexts(variant.offsets.size(), variant.initialOffsetText) {}

ReferenceDialog::~ReferenceDialog() = default;

void ReferenceDialog::doDataExchange(platform::DataExchange& dx) {
    for (std::size_t k = 0; k < m_offsets.size(); ++k)
        platform::ddxText(dx, m_variant.offsets[k].edit, m_offsetTexts[k]);
    for (std::size_t j = 0; j < m_values.size(); ++j) platform::ddxText(dx, m_variant.values[j].edit, m_values[j]);
}

bool ReferenceDialog::onInitDialog() {
    Dialog::onInitDialog();
    if (!openLine(handle(), {.timeout = kReplyTimeout})) {
        endDialog(platform::IDOK);
        return true;
    }
    for (const ids::SpinIds& entry : m_variant.offsets) {
        if (auto* edit = item<platform::Edit>(entry.edit)) edit->setLimitText(m_variant.offsetTextLimit);
        enableItem(entry.spin, false);
    }
    for (const ids::SpinIds& entry : m_variant.values) enableItem(entry.spin, false);
    enableItem(m_variant.writeButton, false);
    enter(Step::ReadOffsetsSent);
    return true;
}

// The dialogue's state table: what each reply leads to.
void ReferenceDialog::onLineFrame(std::vector<std::uint8_t> reply) {
    switch (m_step) {
    case Step::ReadOffsetsSent:
        if (takeOffsets(reply)) {
            enter(Step::ReadValuesSent);
        } else {
            incompleteSet();  // the set stays closed for editing
        }
        break;
    case Step::ReadValuesSent:
        if (takeValues(reply)) {
            openForEditing();
            reportSettled();
        } else {
            incompleteSet();
        }
        break;
    case Step::WriteOffsetsSent: enter(Step::WriteValuesSent); break;
    case Step::WriteValuesSent:
        finish(platform::IDOK,
               notice(ids::kIdsReferenceWritten, ids::kIdsAppCaption, platform::MessageIcon::Information));
        break;
    case Step::Constructed: break;
    }
}

void ReferenceDialog::retry() {
    switch (m_step) {
    case Step::ReadOffsetsSent:
    case Step::ReadValuesSent: enter(Step::ReadOffsetsSent); break;
    case Step::WriteOffsetsSent:
    case Step::WriteValuesSent: enter(Step::WriteOffsetsSent); break;
    case Step::Constructed: break;
    }
}

void ReferenceDialog::incompleteSet() {
    if (platform::messageBox(platform::loadString(ids::kIdsReferenceIncomplete),
                             platform::loadString(ids::kIdsLineFailureCaption), platform::MessageIcon::Warning,
                             platform::MessageButtons::RetryCancel, handle()) == platform::IDRETRY) {
        enter(Step::ReadOffsetsSent);
    } else {
        reportSettled();
    }
}

std::vector<unsigned> ReferenceDialog::deviceControls() const {
    std::vector<unsigned> controls{m_variant.writeButton};
    for (const ids::SpinIds& entry : m_variant.offsets) controls.push_back(entry.spin);
    for (const ids::SpinIds& entry : m_variant.values) controls.push_back(entry.spin);
    return controls;
}

std::vector<std::uint8_t> ReferenceDialog::requestFor(Step step) const {
    const protocol::RequestForm form = protocol::requestFormFor(m_modelFamily);
    switch (step) {
    case Step::ReadOffsetsSent: return protocol::readOffsetsRequest(m_deviceAddress, form);
    case Step::ReadValuesSent: return protocol::readReferenceValuesRequest(m_deviceAddress, form);
    case Step::WriteOffsetsSent: return protocol::writeOffsetsRequest(m_deviceAddress, form, m_offsets);
    case Step::WriteValuesSent: return protocol::writeReferenceValuesRequest(m_deviceAddress, form, m_values);
    case Step::Constructed: break;
    }
    return {};
}

void ReferenceDialog::enter(Step step) {
    m_step = step;
    sendRequest(requestFor(step));
}

bool ReferenceDialog::takeOffsets(const std::vector<std::uint8_t>& reply) {
    const auto read = readOffsets(reply, m_modelFamily, m_offsets.size());
    bool complete = true;
    for (std::size_t k = 0; k < m_offsets.size(); ++k) {
        if (!read[k]) {
            complete = false;
            continue;
        }
        m_offsets[k] = *read[k];
        m_offsetTexts[k] = offsetText(m_offsets[k]);
    }
    updateData(false);
    return complete;
}

bool ReferenceDialog::takeValues(const std::vector<std::uint8_t>& reply) {
    const auto read = readReferenceValues(reply, m_modelFamily);
    bool complete = true;
    for (std::size_t j = 0; j < m_values.size(); ++j) {
        if (read[j]) {
            m_values[j] = *read[j];
        } else {
            complete = false;
        }
    }
    updateData(false);
    return complete;
}

void ReferenceDialog::openForEditing() {
    for (std::span<const ids::SpinIds> entries : {m_variant.offsets, std::span<const ids::SpinIds>(m_variant.values)}) {
        for (const ids::SpinIds& entry : entries) {
            enableItem(entry.spin, true);
            if (auto* edit = item<platform::Edit>(entry.edit)) edit->setReadOnly(false);
        }
    }
    enableItem(m_variant.writeButton, true);
}

void ReferenceDialog::onOK() {
    if (m_variant.writeButton == static_cast<unsigned>(platform::IDOK)) {
        write();
    } else {
        Dialog::onOK();
    }
}

bool ReferenceDialog::onCommand(unsigned id, std::uint16_t code, platform::Handle control) {
    if (id == m_variant.writeButton && id != static_cast<unsigned>(platform::IDOK) &&
        code == platform::notify::ButtonClicked) {
        write();
        return true;
    }
    return FunctionDialog::onCommand(id, code, control);
}

void ReferenceDialog::write() {
    if (!updateData(true)) return;
    for (std::size_t k = 0; k < m_offsets.size(); ++k) {
        if (const auto offset = readOffsetText(m_offsetTexts[k])) {
            m_offsets[k] = *offset;
        } else if (m_variant.reading == OffsetReading::Strict) {
            return;
        }
    }
    if (functions::confirmed(ids::kIdsConfirmReferenceWrite, handle())) enter(Step::WriteOffsetsSent);
}

void ReferenceDialog::onVScroll(std::uint16_t code, int /*position*/, platform::Handle scrollBar) {
    if (!updateData(true)) return;
    if (code != platform::scroll::LineUp && code != platform::scroll::LineDown) return;
    const int delta = code == platform::scroll::LineUp ? 1 : -1;
    const auto isThisSpin = [&](const ids::SpinIds& entry) {
        const platform::Control* spin = control(entry.spin);
        return spin != nullptr && spin->handle() == scrollBar;
    };
    for (std::size_t k = 0; k < m_variant.offsets.size(); ++k) {
        if (isThisSpin(m_variant.offsets[k])) spinOffset(k, delta);
    }
    for (std::size_t j = 0; j < m_variant.values.size(); ++j) {
        if (isThisSpin(m_variant.values[j])) spinValue(j, delta);
    }
    updateData(false);
}

// The text, when it is an offset, replaces the stored one; then one step with 8-bit
// wrap-around.
void ReferenceDialog::spinOffset(std::size_t k, int delta) {
    if (const auto typed = readOffsetText(m_offsetTexts[k])) m_offsets[k] = *typed;
    m_offsets[k] = static_cast<std::int8_t>(static_cast<std::uint8_t>(m_offsets[k] + delta));
    m_offsetTexts[k] = offsetText(m_offsets[k]);
}

// Reference values stop at the ends of what four hexadecimal digits carry.
void ReferenceDialog::spinValue(std::size_t j, int delta) {
    const int value = static_cast<int>(m_values[j]) + delta;
    if (value >= 0 && value <= 0xFFFF) m_values[j] = static_cast<std::uint16_t>(value);
}

}  // namespace functions
