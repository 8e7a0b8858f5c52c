#include "CEventDisplay.h"

#include <algorithm>
#include <array>

#include "EventDescriptions.h"
#include "EventReplies.h"
#include "EventTexts.h"
#include "platform/Application.h"
#include "platform/ComboBox.h"
#include "platform/DataExchange.h"
#include "platform/Font.h"
#include "platform/ListBox.h"
#include "platform/Messages.h"
#include "platform/ResourceModule.h"
#include "platform/Shell.h"
#include "protocol/ModelFamily.h"
#include "resources/ids/EventIds.h"
#include "resources/ids/FunctionIds.h"

namespace {

constexpr std::chrono::seconds kReplyTimeout{20};

// The combo box of each module group, group 1 (1xx) first.
constexpr std::array<unsigned, functions::kEventGroupCount> kEventGroups{
    ids::kIdcEventsDoor,   ids::kIdcEventsDriveLoader, ids::kIdcEventsMailSlot,
    ids::kIdcEventsSwitch, ids::kIdcEventsPicker,      ids::kIdcEventsLift,
};

constexpr unsigned kButtons[] = {ids::kIdcResetEventCounters, ids::kIdcClearTraceBuffer, ids::kIdcReadAgain,
                                 ids::kIdcCopyToClipboard};

// Bold fixed-pitch text, so the columns of the counters and trace rows line up.
const platform::Font kListFont{.height = 12, .weight = 700, .fixedPitch = true, .face = "MonoSpaced"};
constexpr int kTraceListExtent = 400;

}  // namespace

CEventDisplay::CEventDisplay(std::uint8_t deviceAddress, int modelFamily, platform::Handle parent)
    : functions::FunctionDialog(ids::kIddEventDisplay, deviceAddress, modelFamily, parent) {}

CEventDisplay::~CEventDisplay() = default;

void CEventDisplay::doDataExchange(platform::DataExchange& dx) {
    platform::ddxText(dx, ids::kIdcEventDescription, m_strDescription);
}

bool CEventDisplay::onInitDialog() {
    Dialog::onInitDialog();
    for (unsigned list : {ids::kIdcOperationCounters, ids::kIdcTraceBuffer}) {
        if (auto* box = item<platform::ListBox>(list)) box->setFont(kListFont);
    }
    if (auto* trace = item<platform::ListBox>(ids::kIdcTraceBuffer)) trace->setHorizontalExtent(kTraceListExtent);
    if (!openLine(handle(), {.timeout = kReplyTimeout})) {
        endDialog(platform::IDOK);
        return true;
    }
    enableButtons(false);
    enter(ReadState::GateValueSent);
    return true;
}

// The reading sequence: what each reply leads to.
void CEventDisplay::onLineFrame(std::vector<std::uint8_t> reply) {
    switch (m_state) {
    case ReadState::GateValueSent:
        showGateValue(reply);
        enter(m_reading.gateValue != 0 ? ReadState::OperationCountersSent : ReadState::TraceBufferSent);
        break;
    case ReadState::OperationCountersSent:
        showOperationCounters(reply);
        enter(ReadState::TraceBufferSent);
        break;
    case ReadState::TraceBufferSent:
        showTraceBuffer(reply);
        enter(ReadState::EventCountersSent);
        break;
    case ReadState::EventCountersSent:
        showEventCounters(reply);
        enableButtons(true);
        reportSettled();
        break;
    case ReadState::ResetCountersSent:
    case ReadState::ClearTraceSent: readAgain(); break;
    case ReadState::Constructed: break;
    }
}

void CEventDisplay::cancelled() {
    enableButtons(true);
    reportSettled();
}

std::vector<unsigned> CEventDisplay::deviceControls() const {
    return {ids::kIdcResetEventCounters, ids::kIdcClearTraceBuffer, ids::kIdcReadAgain};
}

protocol::Request CEventDisplay::requestFor(ReadState state) const {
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
    sendRequest(requestFor(state));
}

// The gate value of the first read (or of the last Retry) stays in force. Only a gate
// value read as 0 leaves the operation counters out; an unreadable one does not.
void CEventDisplay::readAgain() {
    enter(m_reading.gateValue != 0 ? ReadState::OperationCountersSent : ReadState::TraceBufferSent);
}

void CEventDisplay::enableButtons(bool enabled) {
    for (unsigned button : kButtons) enableItem(button, enabled);
}

void CEventDisplay::showGateValue(const std::vector<std::uint8_t>& reply) {
    m_reading.gateValue = functions::readGateValue(reply);
    setItemText(ids::kIdcGateValue, functions::gateValueText(m_reading.gateValue));
}

void CEventDisplay::showOperationCounters(const std::vector<std::uint8_t>& reply) {
    auto* list = item<platform::ListBox>(ids::kIdcOperationCounters);
    if (list == nullptr) return;
    m_reading.operationCounters = functions::readOperationCounters(reply);
    list->resetContent();
    for (const auto& counter : m_reading.operationCounters) list->addString(functions::operationCounterText(counter));
    updateData(false);
}

void CEventDisplay::showTraceBuffer(const std::vector<std::uint8_t>& reply) {
    auto* list = item<platform::ListBox>(ids::kIdcTraceBuffer);
    if (list == nullptr) return;
    m_reading.traceBuffer = functions::readTraceBuffer(reply);
    list->resetContent();
    for (const std::string& row : functions::traceBufferTexts(m_reading.traceBuffer, m_modelFamily))
        list->addString(row);
    updateData(false);
}

void CEventDisplay::showEventCounters(const std::vector<std::uint8_t>& reply) {
    m_reading.eventGroups = functions::readEventCounters(reply);
    for (std::size_t g = 0; g < kEventGroups.size(); ++g) {
        auto* combo = item<platform::ComboBox>(kEventGroups[g]);
        if (combo == nullptr) continue;
        combo->resetContent();
        for (const auto& counter : m_reading.eventGroups[g]) combo->addString(functions::eventCounterText(counter));
        combo->setCurSel(combo->count() > 0 ? 0 : -1);
    }
    if (auto* trace = item<platform::ListBox>(ids::kIdcTraceBuffer); trace != nullptr && trace->count() > 0) {
        trace->setCurSel(trace->count() - 1);
        describeSelection(ids::kIdcTraceBuffer);
    }
    updateData(false);
}

void CEventDisplay::describeSelection(unsigned control) {
    const auto code = selectedCode(control);
    if (!code) return;
    m_strDescription = platform::loadString(functions::eventDescriptionId(*code));
    updateData(false);
}

// The rows of each list are the records of the reading in their order; the trace list
// ends with the trailer's row.
std::optional<unsigned> CEventDisplay::selectedCode(unsigned control) const {
    int row = -1;
    if (const auto* list = item<platform::ListBox>(control)) {
        row = list->getCurSel();
    } else if (const auto* combo = item<platform::ComboBox>(control)) {
        row = combo->getCurSel();
    }
    if (row < 0) return std::nullopt;
    const auto at = static_cast<std::size_t>(row);
    if (control == ids::kIdcTraceBuffer) {
        const auto& trace = m_reading.traceBuffer;
        if (at < trace.entries.size()) return trace.entries[at].code;
        if (at == trace.entries.size() && trace.trailer) return trace.trailer->code;
        return std::nullopt;
    }
    if (control == ids::kIdcOperationCounters) {
        if (at < m_reading.operationCounters.size()) return m_reading.operationCounters[at].id;
        return std::nullopt;
    }
    for (std::size_t g = 0; g < kEventGroups.size(); ++g) {
        if (kEventGroups[g] == control && at < m_reading.eventGroups[g].size()) return m_reading.eventGroups[g][at].id;
    }
    return std::nullopt;
}

void CEventDisplay::confirmThenSend(unsigned question, ReadState state) {
    if (platform::messageBox(platform::loadString(question), platform::loadString(ids::kIdsConfirmCaption),
                             platform::MessageIcon::Warning, platform::MessageButtons::YesNo,
                             handle()) != platform::IDYES) {
        return;
    }
    enableButtons(false);
    enter(state);
}

std::string CEventDisplay::exportText(const std::string& lineEnd) const {
    std::string text = functions::kTraceBufferHeading + lineEnd;
    if (const auto* trace = item<platform::ListBox>(ids::kIdcTraceBuffer)) {
        for (const auto& row : trace->items()) text += row.text + lineEnd;
    }
    text += functions::kOperationCountersHeading + lineEnd;
    if (const auto* counters = item<platform::ListBox>(ids::kIdcOperationCounters)) {
        for (const auto& row : counters->items()) text += row.text + lineEnd;
    }
    for (std::size_t g = 0; g < kEventGroups.size(); ++g) {
        text += functions::eventGroupHeading(g) + lineEnd;
        if (const auto* combo = item<platform::ComboBox>(kEventGroups[g])) {
            for (const std::string& counter : combo->items()) text += counter + lineEnd;
        }
    }
    return text;
}

void CEventDisplay::copyToClipboard() {
    const platform::WaitCursor wait;
    platform::Application::current().shell().setClipboardText(exportText());
}

bool CEventDisplay::onCommand(unsigned id, std::uint16_t code, platform::Handle control) {
    if (code == platform::notify::SelChange) {
        const bool describes = id == ids::kIdcTraceBuffer || id == ids::kIdcOperationCounters ||
                               std::find(kEventGroups.begin(), kEventGroups.end(), id) != kEventGroups.end();
        if (describes) {
            describeSelection(id);
            return true;
        }
    }
    if (code == platform::notify::ButtonClicked) {
        switch (id) {
        case ids::kIdcResetEventCounters:
            confirmThenSend(ids::kIdsConfirmResetEventCounters, ReadState::ResetCountersSent);
            return true;
        case ids::kIdcClearTraceBuffer:
            confirmThenSend(ids::kIdsConfirmClearTraceBuffer, ReadState::ClearTraceSent);
            return true;
        case ids::kIdcReadAgain:
            enableButtons(false);
            readAgain();
            return true;
        case ids::kIdcCopyToClipboard: copyToClipboard(); return true;
        default: break;
        }
    }
    return Dialog::onCommand(id, code, control);
}
