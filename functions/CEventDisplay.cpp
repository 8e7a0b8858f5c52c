#include "CEventDisplay.h"

#include <algorithm>
#include <array>

#include "EventDescriptions.h"
#include "EventReplies.h"
#include "platform/Application.h"
#include "platform/ComboBox.h"
#include "platform/DataExchange.h"
#include "platform/Font.h"
#include "platform/ListBox.h"
#include "platform/Messages.h"
#include "platform/ResourceModule.h"
#include "platform/Shell.h"
#include "platform/TextFormat.h"
#include "protocol/ModelFamily.h"
#include "resources/ids/EventIds.h"
#include "resources/ids/FunctionIds.h"

namespace {

constexpr std::chrono::seconds kReplyTimeout{20};

// The combo box of each module group, group 1 (1xx) first, with its clipboard heading.
struct EventGroup {
    unsigned control;
    const char* heading;
};
constexpr std::array<EventGroup, functions::kEventGroupCount> kEventGroups{{
    {ids::kIdcEventsDoor, "Group 1xx (Door) Event Counters:"},
    {ids::kIdcEventsDriveLoader, "Group 2xx (Drive Loader) Event Counters:"},
    {ids::kIdcEventsMailSlot, "Group 3xx (Mailslot) Event Counters:"},
    {ids::kIdcEventsSwitch, "Group 4xx (Switch) Event Counters:"},
    {ids::kIdcEventsPicker, "Group 5xx (Picker) Event Counters:"},
    {ids::kIdcEventsLift, "Group 6xx (Lift) Event Counters:"},
}};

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
        enter(m_nGateValue != 0 ? ReadState::OperationCountersSent : ReadState::TraceBufferSent);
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

// The gate value of the first read (or of the last Retry) stays in force.
void CEventDisplay::readAgain() {
    enter(m_nGateValue != 0 ? ReadState::OperationCountersSent : ReadState::TraceBufferSent);
}

void CEventDisplay::enableButtons(bool enabled) {
    for (unsigned button : kButtons) enableItem(button, enabled);
}

void CEventDisplay::showGateValue(const std::vector<std::uint8_t>& reply) {
    const auto gate = functions::readGateValue(reply);
    // Without a value the operation counters are not asked for, as with 0.
    m_nGateValue = gate.value_or(0);
    setItemText(ids::kIdcGateValue,
                gate ? platform::formatText("%04hu", *gate) : platform::loadString(ids::kIdsGateValueUnreadable));
}

void CEventDisplay::showOperationCounters(const std::vector<std::uint8_t>& reply) {
    auto* list = item<platform::ListBox>(ids::kIdcOperationCounters);
    if (list == nullptr) return;
    list->resetContent();
    for (const std::string& line : functions::readOperationCounters(reply)) list->addString(line);
    updateData(false);
}

void CEventDisplay::showTraceBuffer(const std::vector<std::uint8_t>& reply) {
    auto* list = item<platform::ListBox>(ids::kIdcTraceBuffer);
    if (list == nullptr) return;
    list->resetContent();
    for (const std::string& line : functions::readTraceBuffer(reply, m_modelFamily)) list->addString(line);
    updateData(false);
}

void CEventDisplay::showEventCounters(const std::vector<std::uint8_t>& reply) {
    const auto groups = functions::readEventCounters(reply);
    for (std::size_t g = 0; g < kEventGroups.size(); ++g) {
        auto* combo = item<platform::ComboBox>(kEventGroups[g].control);
        if (combo == nullptr) continue;
        combo->resetContent();
        for (const std::string& counter : groups[g]) combo->addString(counter);
        combo->setCurSel(combo->count() > 0 ? 0 : -1);
    }
    if (auto* trace = item<platform::ListBox>(ids::kIdcTraceBuffer); trace != nullptr && trace->count() > 0) {
        trace->setCurSel(trace->count() - 1);
        describeSelection(ids::kIdcTraceBuffer);
    }
    updateData(false);
}

void CEventDisplay::describeSelection(unsigned control) {
    std::string row;
    std::size_t codeAt = 0;
    if (const auto* list = item<platform::ListBox>(control)) {
        row = list->getText(list->getCurSel());
        codeAt = control == ids::kIdcTraceBuffer ? 4 : 0;  // behind "NNN:" in the trace rows
    } else if (const auto* combo = item<platform::ComboBox>(control)) {
        row = combo->getItemText(combo->getCurSel());
    }
    const auto code = functions::codeOfRow(row, codeAt);
    if (!code) return;
    m_strDescription = platform::loadString(functions::eventDescriptionId(*code));
    updateData(false);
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
    std::string text = "Trace Buffer:" + lineEnd;
    if (const auto* trace = item<platform::ListBox>(ids::kIdcTraceBuffer)) {
        for (const auto& row : trace->items()) text += row.text + lineEnd;
    }
    text += "Operation Counters:" + lineEnd;
    if (const auto* counters = item<platform::ListBox>(ids::kIdcOperationCounters)) {
        for (const auto& row : counters->items()) text += row.text + lineEnd;
    }
    for (const EventGroup& group : kEventGroups) {
        text += group.heading + lineEnd;
        if (const auto* combo = item<platform::ComboBox>(group.control)) {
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
                               std::any_of(kEventGroups.begin(), kEventGroups.end(),
                                           [id](const EventGroup& group) { return group.control == id; });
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
