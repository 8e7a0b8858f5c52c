/*
 * Keeps the reference set together with each offset's typed text and moves both between the edit
 * fields and the set. Offsets go through text, so a typed offset changes the set only when
 * acceptTypedOffset or step reads it. Reference values go to the fields straight from the set.
 */
#include "ReferenceFields.h"

#include "OffsetText.h"
#include "platform/DataExchange.h"
#include "platform/TextFormat.h"

namespace functions {
namespace {

std::string shownOffset(std::int8_t offset) { return platform::formatText("%i", static_cast<int>(offset)); }

}  // namespace

ReferenceFields::ReferenceFields(std::size_t offsetCount, const char* initialOffsetText)
    : m_set{std::vector<std::int8_t>(offsetCount, 0), {}}, m_offsetTexts(offsetCount, initialOffsetText) {}

void ReferenceFields::exchange(platform::DataExchange& dx, const ReferenceVariant& variant) {
    for (std::size_t k = 0; k < m_offsetTexts.size(); ++k)
        platform::ddxText(dx, variant.offsets[k].edit, m_offsetTexts[k]);
    for (std::size_t j = 0; j < m_set.values.size(); ++j)
        platform::ddxText(dx, variant.values[j].edit, m_set.values[j]);
}

bool ReferenceFields::takeOffsets(std::span<const std::uint8_t> reply, int modelFamily) {
    const auto read = readOffsets(reply, modelFamily, m_set.offsets.size());
    bool complete = true;
    for (std::size_t k = 0; k < m_set.offsets.size(); ++k) {
        // A missing offset keeps both its stored value and its text, so a partial reply changes
        // only what it held.
        if (!read[k]) {
            complete = false;
            continue;
        }
        m_set.offsets[k] = *read[k];
        m_offsetTexts[k] = shownOffset(m_set.offsets[k]);
    }
    return complete;
}

bool ReferenceFields::takeValues(std::span<const std::uint8_t> reply, int modelFamily) {
    const auto read = readReferenceValues(reply, modelFamily);
    bool complete = true;
    for (std::size_t j = 0; j < m_set.values.size(); ++j) {
        if (read[j]) {
            m_set.values[j] = *read[j];
        } else {
            complete = false;
        }
    }
    return complete;
}

bool ReferenceFields::acceptTypedOffset(std::size_t k) {
    const auto typed = readOffsetText(m_offsetTexts[k]);
    // On failure both the stored offset and the text stay as they were; the text is left for the
    // caller to handle.
    if (typed) m_set.offsets[k] = *typed;
    return typed.has_value();
}

void ReferenceFields::step(std::size_t entry, int delta) {
    if (entry < m_set.offsets.size()) {
        std::int8_t& offset = m_set.offsets[entry];
        // The reference offset sees what acceptTypedOffset stored, so a valid typed text such as
        // "12" becomes the start; an invalid text leaves the last stored offset as the start.
        acceptTypedOffset(entry);
        // Going through uint8_t wraps the sum: 127 + 1 gives int 128, then uint8_t 128, then
        // int8_t -128.
        offset = static_cast<std::int8_t>(static_cast<std::uint8_t>(offset + delta));
        m_offsetTexts[entry] = shownOffset(offset);
        return;
    }
    // The entry index is a combined one, so with two offsets, entry 3 is the value at index 1.
    std::uint16_t& value = m_set.values[entry - m_set.offsets.size()];
    const int stepped = static_cast<int>(value) + delta;
    // A step outside the range is dropped: 0 - 1 gives -1, and the value stays 0.
    if (stepped >= 0 && stepped <= 0xFFFF) value = static_cast<std::uint16_t>(stepped);
}

}  // namespace functions
