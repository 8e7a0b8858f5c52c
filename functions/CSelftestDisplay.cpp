#include "CSelftestDisplay.h"

#include "LineFailureBox.h"
#include "SelftestTexts.h"
#include "platform/DataExchange.h"
#include "protocol/ControllerRequests.h"
#include "protocol/JB_V24.h"
#include "protocol/OpenControllerLine.h"
#include "resources/ids/SelfTestIds.h"

namespace {

constexpr std::array<unsigned, 8> kFieldControls{
    ids::kIdcSelfTestResult, ids::kIdcSelfTestValue1,     ids::kIdcSelfTestValue2,     ids::kIdcSelfTestCount1,
    ids::kIdcSelfTestCount2, ids::kIdcSelfTestDeviation1, ids::kIdcSelfTestDeviation2, ids::kIdcSelfTestFaultCode,
};

}  // namespace

CSelftestDisplay::CSelftestDisplay(std::uint8_t deviceAddress, int modelFamily, platform::Handle parent)
    : functions::FunctionDialog(ids::kIddSelfTest, parent),
      m_deviceAddress(deviceAddress),
      m_modelFamily(modelFamily) {}

CSelftestDisplay::~CSelftestDisplay() = default;

const std::array<unsigned, 8>& CSelftestDisplay::fieldControls() { return kFieldControls; }

void CSelftestDisplay::doDataExchange(platform::DataExchange& dx) {
    for (std::size_t i = 0; i < kFieldControls.size(); ++i) platform::ddxText(dx, kFieldControls[i], m_fields[i]);
}

bool CSelftestDisplay::onInitDialog() {
    Dialog::onInitDialog();
    if (protocol::openControllerLine(handle(), {.timeoutTicks = 10, .progressStep = 0}) == nullptr) {
        endDialog(platform::IDOK);
        return true;
    }
    sendRequest();
    return true;
}

void CSelftestDisplay::onLineFrame(std::vector<std::uint8_t> reply) {
    m_reply = std::move(reply);
    decodeReply();
    updateData(false);
    reportSettled();
}

void CSelftestDisplay::onLineError(protocol::LineError error, std::vector<std::uint8_t> reply) {
    m_reply = std::move(reply);
    if (functions::askRetryAfter(error, m_reply, m_modelFamily)) sendRequest();
}

void CSelftestDisplay::sendRequest() {
    if (protocol::JB_V24* line = protocol::g_currentLine) {
        line->SendMessage(protocol::selfTestRequest(m_deviceAddress, protocol::requestFormFor(m_modelFamily)));
    }
}

void CSelftestDisplay::decodeReply() {
    m_result = functions::readSelfTest(m_reply, m_modelFamily);
    m_fields = functions::selfTestFieldTexts(m_result);
}
