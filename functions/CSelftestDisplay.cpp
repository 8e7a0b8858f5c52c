#include "CSelftestDisplay.h"

#include <algorithm>

#include "SelftestReplies.h"
#include "platform/DataExchange.h"
#include "platform/ResourceModule.h"
#include "protocol/ControllerRequests.h"
#include "resources/ids/SelfTestIds.h"

namespace {

constexpr std::array<unsigned, 8> kFieldControls{
    ids::kIdcSelfTestResult, ids::kIdcSelfTestValue1,     ids::kIdcSelfTestValue2,     ids::kIdcSelfTestCount1,
    ids::kIdcSelfTestCount2, ids::kIdcSelfTestDeviation1, ids::kIdcSelfTestDeviation2, ids::kIdcSelfTestFaultCode,
};

std::string resultText(std::uint32_t resultCode) {
    return platform::loadString(ids::kIdsSelfTestResultFirst + std::min(resultCode, ids::kSelfTestKnownResults));
}

}  // namespace

CSelftestDisplay::CSelftestDisplay(std::uint8_t deviceAddress, int modelFamily, platform::Handle parent)
    : functions::FunctionDialog(ids::kIddSelfTest, deviceAddress, modelFamily, parent) {}

CSelftestDisplay::~CSelftestDisplay() = default;

const std::array<unsigned, 8>& CSelftestDisplay::fieldControls() { return kFieldControls; }

void CSelftestDisplay::doDataExchange(platform::DataExchange& dx) {
    for (std::size_t i = 0; i < kFieldControls.size(); ++i) platform::ddxText(dx, kFieldControls[i], m_fields[i]);
}

bool CSelftestDisplay::onInitDialog() {
    Dialog::onInitDialog();
    if (!openLine(handle(), {.timeout = std::chrono::seconds(10)})) {
        endDialog(platform::IDOK);
        return true;
    }
    retry();
    return true;
}

void CSelftestDisplay::onLineFrame(std::vector<std::uint8_t> reply) {
    decodeReply(reply);
    updateData(false);
    reportSettled();
}

void CSelftestDisplay::retry() {
    sendRequest(protocol::selfTestRequest(m_deviceAddress, protocol::requestFormFor(m_modelFamily)));
}

void CSelftestDisplay::decodeReply(const std::vector<std::uint8_t>& reply) {
    const functions::SelfTestReading reading = functions::readSelfTest(reply, m_modelFamily);
    m_fields[0] = reading.result ? resultText(*reading.result) : std::string();
    std::copy(reading.fields.begin(), reading.fields.end(), m_fields.begin() + 1);
}
