#include "core/InquiryDataReader.h"

#include "host/InquiryRecord.h"
#include "system/DeviceControl.h"

#include <set>

namespace quillet {
namespace {

using namespace inquiry_layout;

std::uint32_t readUint32(std::span<const std::uint8_t> bytes, std::size_t offset) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) value |= std::uint32_t{bytes[offset + i]} << (8 * i);
    return value;
}

// An entry's inquiry bytes are read on to the end of the reply, whatever length the entry
// gives them.
DeviceRecord recordAt(std::span<const std::uint8_t> reply, std::size_t entry, std::size_t bus) {
    auto record = deviceRecordFromInquiry(reply.subspan(entry + kEntryInquiryData));
    record.bus = static_cast<std::int32_t>(bus);
    record.targetId = reply[entry + kEntryTargetId];
    record.lun = reply[entry + kEntryLun];
    record.claimed = reply[entry + kEntryDeviceClaimed] != 0;
    return record;
}

// In a well-formed reply every entry takes its own header bytes at least, so no reply
// lists more devices than headers fit in it.
std::size_t mostDevicesIn(std::span<const std::uint8_t> reply) { return reply.size() / kEntryInquiryData; }

void readChain(std::span<const std::uint8_t> reply, std::size_t bus, std::uint32_t firstEntry,
               std::vector<DeviceRecord>& records) {
    std::set<std::uint32_t> visited;
    for (auto entry = firstEntry;;) {
        if (records.size() >= mostDevicesIn(reply)) return;
        if (std::size_t{entry} + kEntryInquiryData > reply.size()) return;
        if (!visited.insert(entry).second) return;
        records.push_back(recordAt(reply, entry, bus));
        entry = readUint32(reply, entry + kEntryNextOffset);
        if (entry == 0) return;
    }
}

}  // namespace

std::vector<DeviceRecord> readInquiryData(std::span<const std::uint8_t> reply) {
    std::vector<DeviceRecord> records;
    if (reply.empty()) return records;
    std::size_t busCount = reply[0];
    for (std::size_t bus = 0; bus < busCount; ++bus) {
        auto busEntry = kBusTableOffset + bus * kBusEntrySize;
        if (busEntry + kBusEntrySize > reply.size()) break;
        if (reply[busEntry + kBusLogicalUnitCount] == 0) continue;
        readChain(reply, bus, readUint32(reply, busEntry + kBusFirstEntryOffset), records);
    }
    return records;
}

}  // namespace quillet
