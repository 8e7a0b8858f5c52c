#include "CSelftestDisplay.h"

#include <algorithm>
#include <optional>

#include "LineFailureBox.h"
#include "platform/DataExchange.h"
#include "platform/ResourceModule.h"
#include "platform/TextFormat.h"
#include "protocol/ControllerRequests.h"
#include "protocol/JB_V24.h"
#include "protocol/OpenControllerLine.h"
#include "protocol/ReplyFrame.h"
#include "resources/ids/SelfTestIds.h"

namespace {

// Characters of the reply's data part: result code, two 16-bit numbers, two 32-bit
// numbers, two signed bytes, the module code.
constexpr std::size_t kResultAt = 0;
constexpr std::size_t kValue1At = 4;
constexpr std::size_t kValue2At = 8;
constexpr std::size_t kCount1At = 12;
constexpr std::size_t kCount2At = 20;
constexpr std::size_t kDeviation1At = 28;
constexpr std::size_t kDeviation2At = 30;
constexpr std::size_t kModuleAt = 32;

constexpr const char* kNoCount = "--------";
constexpr const char* kNoByte = "--";

constexpr std::array<unsigned, 8> kFieldControls{
    ids::kIdcSelfTestResult, ids::kIdcSelfTestValue1,     ids::kIdcSelfTestValue2,     ids::kIdcSelfTestCount1,
    ids::kIdcSelfTestCount2, ids::kIdcSelfTestDeviation1, ids::kIdcSelfTestDeviation2, ids::kIdcSelfTestFaultCode,
};

std::size_t dataIndexOf(int modelFamily) {
    const protocol::ModelFamily* family = protocol::modelFamily(modelFamily);
    return family != nullptr ? family->dataIndex : protocol::modelFamily(protocol::kModelTessiva)->dataIndex;
}

// A hexadecimal number in decimal; empty when the reply does not hold it.
std::string unsignedField(const protocol::ReplyFrame& frame, std::size_t index, std::size_t digits) {
    const auto value = frame.hexAt(index, digits);
    return value ? platform::formatText("%lu", static_cast<unsigned long>(*value)) : std::string();
}

// A 32-bit count: dashes when all its digits are '0'.
std::string countField(const protocol::ReplyFrame& frame, std::size_t index) {
    const auto text = frame.textAt(index, 8);
    if (text && text->find_first_not_of('0') == std::string_view::npos) return kNoCount;
    return unsignedField(frame, index, 8);
}

// A signed byte in two's complement.
std::string signedField(const protocol::ReplyFrame& frame, std::size_t index) {
    const auto value = frame.hexAt(index, 2);
    return value ? platform::formatText("%i", static_cast<int>(static_cast<std::int8_t>(*value))) : std::string();
}

std::string resultText(std::uint32_t resultCode) {
    return platform::loadString(ids::kIdsSelfTestResultFirst + std::min(resultCode, ids::kSelfTestKnownResults));
}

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
    const protocol::ReplyFrame frame(m_reply);
    const std::size_t data = dataIndexOf(m_modelFamily);
    const std::optional<std::uint32_t> resultCode = frame.decimalAt(data + kResultAt, 4);
    // A passed test (result 0) has no failing value and no deviations to show.
    const bool passed = resultCode == 0u;

    m_fields[0] = resultCode ? resultText(*resultCode) : std::string();
    m_fields[1] = unsignedField(frame, data + kValue1At, 4);
    m_fields[2] = unsignedField(frame, data + kValue2At, 4);
    m_fields[3] = countField(frame, data + kCount1At);
    m_fields[4] = passed ? kNoCount : countField(frame, data + kCount2At);
    m_fields[5] = passed ? kNoByte : signedField(frame, data + kDeviation1At);
    m_fields[6] = passed ? kNoByte : signedField(frame, data + kDeviation2At);
    const auto module = frame.textAt(data + kModuleAt, 2);
    m_fields[7] = !module ? std::string() : *module == "00" ? kNoByte : std::string(*module);
}
