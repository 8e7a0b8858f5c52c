// Quillet's reading of a driver's inquiry-data reply.
// Properties: no reply lists more devices than entry headers fit in it, and each device
// names a bus of the reply's bus table (whose count is one byte).

#include "FuzzInput.h"
#include "core/InquiryDataReader.h"
#include "system/DeviceControl.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto records = quillet::readInquiryData(std::span(data, size));
    fuzz::require(records.size() <= size / quillet::inquiry_layout::kEntryInquiryData);
    for (const auto& record : records) {
        fuzz::require(record.bus >= 0 && record.bus < 256);
    }
    return 0;
}
