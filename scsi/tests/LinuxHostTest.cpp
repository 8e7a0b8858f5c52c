// The Linux host on a sysfs and /dev tree made by the test, with an sg driver that answers
// as the test tells it.

#include "linux/LinuxHost.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <grp.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>

namespace quillet {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Byte 0 is the device type, and the text fills bytes from 8 on, so it must be at most 28 bytes.
// "TARQUIL JB-700 LIBRARY  2.14" fills vendor 8 to 15, product 16 to 31 and revision 32 to 35
// exactly.
Bytes standardInquiry(std::uint8_t type, const std::string& identification) {
    Bytes inquiry(36, 0);
    inquiry[0] = type;
    std::copy(identification.begin(), identification.end(), inquiry.begin() + 8);
    return inquiry;
}

// Creates missing parent folders and writes the content as given, with no newline added.
void writeFile(const fs::path& file, std::string_view content) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << content;
}

// A sysfs tree with SCSI hosts and units, and a /dev folder with their sg nodes.
class FixtureTree {
public:
    // Makes the two folders the host lists, plus /dev, so a fresh tree has zero hosts and units.
    FixtureTree() {
        fs::create_directories(sysfs() / "class" / "scsi_host");
        fs::create_directories(sysfs() / "bus" / "scsi" / "devices");
        fs::create_directories(dev());
    }

    fs::path sysfs() const { return root_.path() / "sys"; }
    fs::path dev() const { return root_.path() / "dev"; }
    fs::path host(std::uint32_t number) const {
        return sysfs() / "class" / "scsi_host" / ("host" + std::to_string(number));
    }
    fs::path unit(const std::string& address) const { return sysfs() / "bus" / "scsi" / "devices" / address; }

    // A host whose device hangs off `parent`, a device path below sys/devices.
    void addHost(std::uint32_t number, const std::string& procName, const std::string& parent = "") {
        auto folder = host(number);
        fs::create_directories(folder);
        // An empty proc_name writes no file, which leaves the host without a driver name.
        if (!procName.empty()) writeFile(folder / "proc_name", procName + "\n");
        // An empty scan file lets a rescan write to it, and the test can then read exactly what
        // was written.
        writeFile(folder / "scan", "");
        if (!parent.empty()) {
            auto device = sysfs() / "devices" / parent / ("host" + std::to_string(number));
            fs::create_directories(device);
            // The device link lets the host name the parent; the expectations use the last path
            // component, as in "ahci on ata1".
            fs::create_directory_symlink(device, folder / "device");
        }
    }

    void addUnit(const std::string& address, const Bytes& inquiry, const std::string& sg = "", bool claimed = false) {
        auto folder = unit(address);
        fs::create_directories(folder);
        writeFile(folder / "inquiry", std::string(inquiry.begin(), inquiry.end()));
        if (!sg.empty()) {
            // The sg name becomes both a folder under scsi_generic and an empty node file in /dev.
            fs::create_directories(folder / "scsi_generic" / sg);
            writeFile(dev() / sg, "");
        }
        if (claimed) {
            fs::create_directories(sysfs() / "bus" / "scsi" / "drivers" / "st");
            // A claimed unit gets a driver link to bus/scsi/drivers/st.
            fs::create_directory_symlink(sysfs() / "bus" / "scsi" / "drivers" / "st", folder / "driver");
        }
    }

    // Only the two roots are set; the other settings keep their defaults.
    LinuxHostSettings settings() const {
        LinuxHostSettings settings;
        settings.sysfsRoot = sysfs();
        settings.devRoot = dev();
        return settings;
    }

private:
    TempFolder root_{"quillet-linux"};
};

// What the fake sg driver knows and saw.
struct FakeSgState {
    std::map<std::string, SystemError> openErrors;        // by node name
    std::map<std::string, std::uint32_t> transferLimits;  // by node name
    // Given a header, returns an errno value; 0 means success. With no answer set, every request
    // succeeds and no buffer is touched.
    std::function<SystemError(sg_io_hdr_t&)> answer;      // 0: the request was taken
    // Every open attempt is recorded by full path, failed ones too.
    std::vector<std::string> opened;
    sg_io_hdr_t header{};
    Bytes cdb;
    // The host's clock reads this value, so an answer that advances it shows up as execution time.
    std::uint64_t clock = 1000;
};

class FakeSgDevice final : public SgDevice {
public:
    FakeSgDevice(std::shared_ptr<FakeSgState> state, std::string name)
        : state_(std::move(state)), name_(std::move(name)) {}

    platform::Result<void, SystemError> sgIo(sg_io_hdr_t& header) override {
        // The header is copied before the answer runs, so it shows what the host sent, while the
        // answer's writes reach the host through the reference.
        state_->header = header;
        state_->cdb.assign(header.cmdp, header.cmdp + header.cmd_len);
        auto error = state_->answer ? state_->answer(header) : 0;
        if (error != 0) return platform::failure(error);
        return {};
    }

    platform::Result<std::uint32_t, SystemError> maximumTransferBytes() override {
        auto found = state_->transferLimits.find(name_);
        // A node with no configured limit fails with ENOTTY.
        if (found == state_->transferLimits.end()) return platform::failure(ENOTTY);
        return found->second;
    }

private:
    std::shared_ptr<FakeSgState> state_;
    std::string name_;
};

class FakeSgDriver final : public SgDriver {
public:
    explicit FakeSgDriver(std::shared_ptr<FakeSgState> state) : state_(std::move(state)) {}

    platform::Result<std::unique_ptr<SgDevice>, SystemError> open(const fs::path& node) override {
        auto name = node.filename().string();
        // The path is recorded before the error check, so refused opens also show in opened.
        state_->opened.push_back(node.string());
        if (auto error = state_->openErrors.find(name); error != state_->openErrors.end()) {
            return platform::failure(error->second);
        }
        return std::unique_ptr<SgDevice>(std::make_unique<FakeSgDevice>(state_, name));
    }

private:
    std::shared_ptr<FakeSgState> state_;
};

class LinuxHostTest : public testing::Test {
protected:
    LinuxHost host() {
        // The clock lambda shares the fake's state, so a clock advanced during the answer is read
        // on the host's next tick.
        return LinuxHost(tree.settings(), std::make_unique<FakeSgDriver>(sg), [state = sg] { return state->clock; });
    }

    FixtureTree tree;
    std::shared_ptr<FakeSgState> sg = std::make_shared<FakeSgState>();
};

TEST_F(LinuxHostTest, AdaptersAreTheHostsInAscendingNumberAcrossGaps) {
    tree.addHost(10, "mptspi");
    tree.addHost(0, "ahci");
    tree.addHost(2, "usb-storage");
    fs::create_directories(tree.sysfs() / "class" / "scsi_host" / "hostess");
    auto system = host();
    // hostess has no number after "host" and is skipped. That leaves hosts 0, 2 and 10 at adapter
    // positions 0, 1 and 2, so position 3 is out of range for every call.
    EXPECT_EQ(system.countAdapters(), 3u);
    EXPECT_EQ(system.adapterCapabilities(1)->displayName, "usb-storage");
    EXPECT_EQ(system.adapterCapabilities(2)->displayName, "mptspi");
    EXPECT_FALSE(system.adapterCapabilities(3));
    EXPECT_FALSE(system.devices(3));
    EXPECT_FALSE(system.rescanBus(3));
}

TEST_F(LinuxHostTest, WithoutScsiHostsThereAreNoAdapters) {
    fs::remove_all(tree.sysfs() / "class" / "scsi_host");
    EXPECT_EQ(host().countAdapters(), 0u);
}

TEST_F(LinuxHostTest, AdapterNameComesFromItsDriverAndParentDevice) {
    tree.addHost(0, "ahci", "pci0000:00/0000:00:1f.2/ata1");
    tree.addHost(1, "", "platform/vhost");
    tree.addHost(2, std::string(300, 'x'));
    auto system = host();
    // The expected name is the driver name, then " on " and the last component of the parent
    // device. Without proc_name the name is "SCSI host N".
    EXPECT_EQ(system.adapterCapabilities(0)->displayName, "ahci on ata1");
    EXPECT_EQ(system.adapterCapabilities(1)->displayName, "SCSI host 1 on vhost");
    // The 300-character driver name is expected cut to 255 characters, and without a device link
    // nothing is appended.
    EXPECT_EQ(system.adapterCapabilities(2)->displayName, std::string(255, 'x'));
}

TEST_F(LinuxHostTest, InitiatorIdWhereTheHostReportsOne) {
    tree.addHost(0, "sym53c8xx");
    writeFile(tree.host(0) / "this_id", "7\n");
    tree.addHost(1, "ahci");
    auto system = host();
    EXPECT_EQ(system.adapterCapabilities(0)->initiatorId, 7);
    // A host without this_id is expected to report -1.
    EXPECT_EQ(system.adapterCapabilities(1)->initiatorId, -1);
}

TEST_F(LinuxHostTest, MaximumTransferIsTheSmallestLimitOfTheHostsUnits) {
    tree.addHost(0, "mptspi");
    tree.addUnit("0:0:1:0", standardInquiry(8, "TARQUIL"), "sg0");
    tree.addUnit("0:0:2:0", standardInquiry(5, "TARQUIL"), "sg1");
    tree.addUnit("0:0:3:0", standardInquiry(1, "TARQUIL"));
    writeFile(tree.unit("0:0:2:0") / "block" / "sr0" / "queue" / "max_sectors_kb", "256\n");
    tree.addHost(1, "ahci");
    sg->transferLimits["sg0"] = 1048576;
    sg->openErrors["sg1"] = EACCES;  // its block queue still tells
    auto system = host();
    testing::internal::CaptureStderr();
    // sg0 reports 1048576 bytes. sg1 cannot be opened, but its queue gives 256 KiB × 1024 =
    // 262144. The third unit has neither an sg node nor a queue, so the smallest limit, 262144, is
    // expected.
    EXPECT_EQ(system.adapterCapabilities(0)->maximumTransferLength, 262144u);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "a unit the user may not open is no failure of the call";
}

// No unit tells a limit: none on the host, or units whose sg node the user may not open and
// that have no block queue.
TEST_F(LinuxHostTest, WithoutAUnitsLimitTheHostOrTheSgDriverGivesTheMaximumTransfer) {
    struct Case {
        const char* what;
        const char* hostMaxSectors;  // null: the host's driver publishes none
        const char* sgReservedSize;  // null: the sg module's setting is not there
        std::uint32_t expected;
    };
    // max_sectors counts 512-byte sectors: 1024 × 512 = 524288. The sg module's def_reserved_size
    // is used only without a host limit, and SG_DEF_RESERVED_SIZE only when neither file exists. A
    // max_sectors of 0 counts as absent.
    for (auto c : {Case{"the host's max_sectors", "1024\n", "65536\n", 524288u},
                   Case{"the sg driver's setting", nullptr, "65536\n", 65536u},
                   Case{"the sg driver's default", nullptr, nullptr, std::uint32_t{SG_DEF_RESERVED_SIZE}},
                   Case{"a max_sectors of 0 says nothing", "0\n", nullptr, std::uint32_t{SG_DEF_RESERVED_SIZE}}}) {
        // A fresh tree per case keeps files from earlier cases out, while the sg state is shared
        // and sets the same open error each time.
        FixtureTree fresh;
        fresh.addHost(0, "mptspi");
        fresh.addUnit("0:0:1:0", standardInquiry(8, "TARQUIL"), "sg0");
        fresh.addHost(1, "ahci");
        if (c.hostMaxSectors) {
            writeFile(fresh.host(0) / "max_sectors", c.hostMaxSectors);
            writeFile(fresh.host(1) / "max_sectors", c.hostMaxSectors);
        }
        if (c.sgReservedSize) writeFile(fresh.sysfs() / "module/sg/parameters/def_reserved_size", c.sgReservedSize);
        sg->openErrors["sg0"] = EACCES;
        LinuxHost system(fresh.settings(), std::make_unique<FakeSgDriver>(sg), [] { return std::uint64_t{0}; });
        testing::internal::CaptureStderr();
        EXPECT_EQ(system.adapterCapabilities(0)->maximumTransferLength, c.expected) << c.what << ", unit not opened";
        // Host 0 has a unit it cannot open and host 1 has no units; both are expected to fall back
        // to the same value.
        EXPECT_EQ(system.adapterCapabilities(1)->maximumTransferLength, c.expected) << c.what << ", no units";
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << c.what;
    }
}

// Linux numbers flat-space LUNs from 16384 up; the list hands them out and a command with such
// a number reaches that unit. A unit whose LUN needs more than a Java int is left out of the
// list, which says so.
TEST_F(LinuxHostTest, LargeNumbersAreListedAsTheyAreAndUnitsBeyondAnIntAreLeftOut) {
    tree.addHost(0, "scsi_debug");
    tree.addUnit("0:0:0:16384", standardInquiry(0, "A"));
    tree.addUnit("0:0:0:16640", standardInquiry(0, "B"));
    tree.addUnit("0:0:0:2147483648", standardInquiry(0, "C"));
    tree.addUnit("0:0:300:0", standardInquiry(0, "D"));
    testing::internal::CaptureStderr();
    // 2147483648 is 2^31, one past the largest int, so that unit is reported and dropped, while
    // target 300 fits.
    auto devices = host().devices(0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Quillet: unit 0:0:0:2147483648 left out of the device list: its numbers do not fit\n");
    ASSERT_TRUE(devices);
    std::vector<std::array<int, 2>> addresses;
    for (const auto& device : *devices) addresses.push_back({device.targetId, device.lun});
    // The expected order is numeric by target and lun, and the large LUNs are kept unchanged
    // rather than reduced.
    EXPECT_EQ(addresses, (std::vector<std::array<int, 2>>{{0, 16384}, {0, 16640}, {300, 0}}));
}

TEST_F(LinuxHostTest, DevicesAreTheHostsUnitsByChannelTargetAndLun) {
    tree.addHost(0, "mptspi");
    tree.addHost(1, "ahci");
    // Channel 1 of host 0 is expected to appear as bus 1.
    tree.addUnit("0:1:0:0", standardInquiry(1, "TARQUIL LTO DRIVE       0042"), "sg2", true);
    tree.addUnit("0:0:10:0", standardInquiry(8, "TARQUIL JB-700 LIBRARY  2.14"), "sg1");
    tree.addUnit("0:0:2:1", {0x05, 0, 0, 0, 0, 0, 0, 0, 'S', 'H', 'O', 'R', 'T'});
    tree.addUnit("1:0:0:0", standardInquiry(0, "OTHER"));
    // These names share the folder with the units but are not H:C:T:L, so the list must ignore
    // them.
    fs::create_directories(tree.sysfs() / "bus" / "scsi" / "devices" / "target0:0:2");
    fs::create_directories(tree.sysfs() / "bus" / "scsi" / "devices" / "host0");
    auto devices = host().devices(0);
    ASSERT_TRUE(devices);
    // Host 1's unit is not counted, and the order is numeric: 0:0:2:1 before 0:0:10:0, where text
    // order would put "10" first.
    ASSERT_EQ(devices->size(), 3u);
    auto text = [](const auto& field) { return std::string(field.begin(), field.end()); };
    const auto& shortOne = (*devices)[0];
    EXPECT_EQ((std::array{shortOne.bus, shortOne.targetId, shortOne.lun, shortOne.type}), (std::array{0, 2, 1, 5}));
    // A 13-byte inquiry fills the vendor with "SHORT" and zeros and leaves the product all zero.
    EXPECT_EQ(text(shortOne.vendorId), std::string("SHORT\0\0\0", 8));
    EXPECT_EQ(text(shortOne.productId), std::string(16, '\0'));
    const auto& library = (*devices)[1];
    EXPECT_EQ((std::array{library.bus, library.targetId, library.lun, library.type}), (std::array{0, 10, 0, 8}));
    EXPECT_EQ(text(library.vendorId) + text(library.productId) + text(library.revisionLevel),
              "TARQUIL JB-700 LIBRARY  2.14");
    EXPECT_FALSE(library.claimed);
    const auto& drive = (*devices)[2];
    EXPECT_EQ((std::array{drive.bus, drive.targetId, drive.type}), (std::array{1, 0, 1}));
    EXPECT_TRUE(drive.claimed);
    EXPECT_EQ(host().devices(1)->size(), 1u);
}

// Without an inquiry file, type, vendor, model and rev are read instead.
TEST_F(LinuxHostTest, InquiryTextsFromAttributesWhenTheRawDataIsNotOffered) {
    tree.addHost(0, "mptspi");
    auto unit = tree.unit("0:0:4:0");
    fs::create_directories(unit);
    writeFile(unit / "type", "7\n");
    writeFile(unit / "vendor", "TARQUIL \n");
    writeFile(unit / "model", "MO DRIVE\n");
    writeFile(unit / "rev", "1.08\n");
    auto devices = host().devices(0);
    ASSERT_EQ(devices->size(), 1u);
    const auto& drive = devices->front();
    EXPECT_EQ(drive.type, 7);
    // The attribute texts are expected padded with spaces to their field widths: "MO DRIVE" gets 8
    // spaces to reach 16. The vendor's own trailing space survives because only line ends are
    // stripped.
    EXPECT_EQ(std::string(drive.vendorId.begin(), drive.vendorId.end()) +
                  std::string(drive.productId.begin(), drive.productId.end()) +
                  std::string(drive.revisionLevel.begin(), drive.revisionLevel.end()),
              "TARQUIL MO DRIVE        1.08");
}

// Six zero bytes form a TEST UNIT READY command block.
constexpr std::uint8_t kTestUnitReady[6] = {};

// A host with one unit at bus 0, target 2, lun 0 behind /dev/sg3.
class LinuxCommandTest : public LinuxHostTest {
protected:
    // Host 4 is the tree's only host, so it is adapter 0.
    LinuxCommandTest() {
        tree.addHost(4, "mptspi");
        tree.addUnit("4:0:2:0", standardInquiry(8, "TARQUIL"), "sg3");
    }

    std::optional<PassThroughResult> send(bool dataIn, Bytes* data, std::uint32_t timeOutSeconds = 10,
                                          Bytes cdb = {0x12, 0, 0, 0, 36, 0}) {
        PassThroughRequest request;
        request.targetId = 2;
        request.cdb = cdb;
        request.dataIn = dataIn;
        request.data = data ? data->data() : nullptr;
        request.dataLength = data ? static_cast<std::uint32_t>(data->size()) : 0;
        request.timeOutSeconds = timeOutSeconds;
        return host().execute(request);
    }
};

// Every number is carried whole: one past a byte names its own unit, or none, and never the
// unit its low byte would name.
TEST_F(LinuxCommandTest, AddressesReachTheUnitTheyNameWhole) {
    // The extra units answer only to their full numbers.
    tree.addUnit("4:0:2:16640", standardInquiry(0, "TARQUIL"), "sg9");
    tree.addUnit("4:0:258:0", standardInquiry(0, "TARQUIL"), "sg10");
    struct Case {
        std::uint32_t bus, target, lun;
        const char* node;  // null: no such unit, nothing opened
    };
    // LUNs 256 and 512 and target 514 have low bytes that would name 4:0:2:0 behind sg3, and bus
    // 256 would do the same. All four must be refused without opening anything.
    for (auto c : {Case{0, 2, 16640, "sg9"}, Case{0, 258, 0, "sg10"}, Case{0, 2, 256, nullptr},
                   Case{0, 2, 512, nullptr}, Case{256, 2, 0, nullptr}, Case{0, 514, 0, nullptr}}) {
        // Cleared so each case sees only its own opens.
        sg->opened.clear();
        PassThroughRequest request;
        request.pathId = c.bus;
        request.targetId = c.target;
        request.lun = c.lun;
        request.cdb = std::span<const std::uint8_t>(kTestUnitReady);
        testing::internal::CaptureStderr();
        auto result = host().execute(request);
        auto said = testing::internal::GetCapturedStderr();
        auto unit = "4:" + std::to_string(c.bus) + ":" + std::to_string(c.target) + ":" + std::to_string(c.lun);
        if (c.node) {
            EXPECT_TRUE(result) << unit;
            EXPECT_EQ(sg->opened, std::vector<std::string>{(tree.dev() / c.node).string()}) << unit;
        } else {
            EXPECT_FALSE(result) << unit;
            EXPECT_TRUE(sg->opened.empty()) << unit;
            EXPECT_EQ(said, "Quillet: no unit " + unit + " on adapter 0: the command was not sent\n");
        }
    }
}

TEST_F(LinuxCommandTest, ReadsThroughTheUnitsSgNode) {
    // The fake driver fills 20 of the 36 bytes and reports 16 left over, so 36 - 16 = 20
    // transferred is expected. The clock moves 25 ticks, which is expected back as 25 ms.
    sg->answer = [this](sg_io_hdr_t& header) {
        auto* buffer = static_cast<std::uint8_t*>(header.dxferp);
        std::fill_n(buffer, 20, std::uint8_t{0xAB});
        header.resid = 16;
        sg->clock += 25;
        return 0;
    };
    Bytes data(36, 0);
    auto result = send(true, &data);
    ASSERT_TRUE(result);
    EXPECT_EQ(sg->opened, std::vector<std::string>{(tree.dev() / "sg3").string()});
    EXPECT_EQ(sg->cdb, (Bytes{0x12, 0, 0, 0, 36, 0}));
    EXPECT_EQ(sg->header.interface_id, 'S');
    EXPECT_EQ(sg->header.dxfer_direction, SG_DXFER_FROM_DEV);
    EXPECT_EQ(sg->header.dxfer_len, 36u);
    EXPECT_EQ(sg->header.mx_sb_len, 32);
    // The request's 10 seconds are expected in milliseconds, and room for 32 sense bytes.
    EXPECT_EQ(sg->header.timeout, 10000u);
    EXPECT_EQ(result->scsiStatus, kScsiStatusGood);
    EXPECT_EQ(result->transferred, 20u);
    EXPECT_EQ(result->executionMilliseconds, 25u);
    // No sense was written, so all sense bytes stay zero.
    EXPECT_EQ(result->sense, (std::array<std::uint8_t, kSenseDataLength>{}));
    EXPECT_EQ(data[19], 0xAB);
}

TEST_F(LinuxCommandTest, DirectionAndTimeOutOfTheRequest) {
    struct Case {
        bool dataIn;
        std::size_t dataLength;
        std::uint32_t timeOutSeconds;
        int direction;
        unsigned timeout;
    };
    // A zero length gives SG_DXFER_NONE whatever the direction. Seconds are multiplied by 1000,
    // and 0 stays 0. 5000000 s is 5e9 ms, above 4294967295, so UINT_MAX is expected.
    for (auto c : {Case{false, 8, 60, SG_DXFER_TO_DEV, 60000}, Case{true, 0, 1, SG_DXFER_NONE, 1000},
                   Case{false, 0, 0, SG_DXFER_NONE, 0}, Case{true, 4, 5000000, SG_DXFER_FROM_DEV, UINT_MAX}}) {
        Bytes data(c.dataLength, 0x5A);
        auto result = send(c.dataIn, c.dataLength ? &data : nullptr, c.timeOutSeconds, {0x00, 0, 0, 0, 0, 0});
        ASSERT_TRUE(result);
        EXPECT_EQ(sg->header.dxfer_direction, c.direction) << c.dataLength;
        EXPECT_EQ(sg->header.dxfer_len, c.dataLength);
        EXPECT_EQ(sg->header.timeout, c.timeout) << c.timeOutSeconds;
        // With resid left at 0, the whole length counts as transferred.
        EXPECT_EQ(result->transferred, c.dataLength);
    }
}

TEST_F(LinuxCommandTest, CheckConditionIsACompletedCommandWithFixedFormatSense) {
    // Descriptor-format sense (0x72) with key 5 and code 0x24; the result is expected in fixed
    // format, with 0x70 at byte 0, the key at byte 2 and the code at byte 12.
    sg->answer = [](sg_io_hdr_t& header) {
        const std::uint8_t sense[] = {0x72, 0x05, 0x24, 0x00, 0, 0, 0, 0};
        std::copy(std::begin(sense), std::end(sense), header.sbp);
        header.sb_len_wr = sizeof sense;
        header.status = kScsiStatusCheckCondition;
        header.driver_status = 0x08;  // sense came with the status
        // A resid of the full length means nothing moved, so 0 is expected as transferred.
        header.resid = static_cast<int>(header.dxfer_len);
        return 0;
    };
    Bytes data(36, 0);
    auto result = send(true, &data);
    ASSERT_TRUE(result);
    // A check condition still counts as a completed command, not as a failure.
    EXPECT_EQ(result->scsiStatus, kScsiStatusCheckCondition);
    EXPECT_EQ(result->transferred, 0u);
    EXPECT_EQ(result->sense[0], 0x70);
    EXPECT_EQ(result->sense[2], 0x05);
    EXPECT_EQ(result->sense[12], 0x24);
}

TEST_F(LinuxCommandTest, HostDriverOrTransportErrorsAreFailedPassThroughs) {
    struct Case {
        const char* what;
        std::function<SystemError(sg_io_hdr_t&)> answer;
        const char* said;
    };
    // A nonzero host status is reported in hex. Host status 0x03 and driver status 0x06 are both
    // expected as a time-out quoting the request's 10 s. An errno from the driver is reported with
    // its system text.
    for (const auto& c :
         {Case{"no connection",
               [](sg_io_hdr_t& h) {
                   h.host_status = 0x01;
                   return 0;
               },
               "the command was not executed: host status 0x01, driver status 0x00"},
          Case{"transport disrupted",
               [](sg_io_hdr_t& h) {
                   h.host_status = 0x0E;
                   return 0;
               },
               "the command was not executed: host status 0x0E, driver status 0x00"},
          Case{"aborted when its time-out expired (as the kernel's midlayer reports it)",
               [](sg_io_hdr_t& h) {
                   h.host_status = 0x03;
                   return 0;
               },
               "the command was not executed: its time-out of 10 s expired (host status 0x03, driver status 0x00)"},
          Case{"driver time-out",
               [](sg_io_hdr_t& h) {
                   h.driver_status = 0x06;
                   return 0;
               },
               "the command was not executed: its time-out of 10 s expired (host status 0x00, driver status 0x06)"},
          Case{"refused by the driver", [](sg_io_hdr_t&) { return EIO; },
               "the sg driver refused the command: Input/output error"}}) {
        sg->answer = c.answer;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(send(false, nullptr)) << c.what;
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "Quillet: " + std::string(c.said) + "\n") << c.what;
    }
}

TEST_F(LinuxCommandTest, RequestsNoUnitCanTakeAreNotSent) {
    PassThroughRequest request;
    request.adapter = 0;
    request.targetId = 3;
    Bytes cdb(6, 0);
    request.cdb = cdb;
    // Target 3 has no unit on adapter 0.
    EXPECT_FALSE(host().execute(request)) << "no unit at that target";
    request.targetId = 2;
    request.adapter = 1;
    // Adapter 1 does not exist, because host 4 is the only host.
    EXPECT_FALSE(host().execute(request)) << "no such adapter";
    request.adapter = 0;
    Bytes longCdb(17, 0);
    request.cdb = longCdb;
    EXPECT_FALSE(host().execute(request)) << "block longer than 16 bytes";
    // None of the three refusals may open the sg node.
    EXPECT_TRUE(sg->opened.empty());
    Bytes cdb16(16, 0);
    request.cdb = cdb16;
    EXPECT_TRUE(host().execute(request));
}

// The kernel's sg driver refuses blocks shorter than 6 bytes with EMSGSIZE, whose own text
// ("Message too long") says nothing to the caller.
TEST_F(LinuxCommandTest, BlockShorterThanTheSgDriverTakesIsNotExecutedAndSaysWhy) {
    // Like the kernel driver, the fake refuses blocks under 6 bytes.
    sg->answer = [](sg_io_hdr_t& header) { return header.cmd_len < 6 ? EMSGSIZE : 0; };
    for (std::size_t length : {0, 1, 5}) {
        testing::internal::CaptureStderr();
        EXPECT_FALSE(send(false, nullptr, 10, Bytes(length, 0))) << length;
        EXPECT_EQ(
            testing::internal::GetCapturedStderr(),
            "Quillet: the sg driver refused the command: it takes command blocks of 6 to 16 bytes, this one has " +
                std::to_string(length) + "\n");
    }
    // A 6-byte block, the shortest the driver takes, goes through.
    EXPECT_TRUE(send(false, nullptr, 10, Bytes(6, 0)));
}

TEST_F(LinuxCommandTest, NoAccessToTheSgNodeIsReportedWithTheFix) {
    auto node = tree.dev() / "sg3";
    const group* disk = ::getgrnam("disk");
    // A uid of -1 leaves the owner unchanged. The test is skipped if there is no group disk or the
    // user may not give the node to it.
    if (disk == nullptr || ::chown(node.c_str(), static_cast<uid_t>(-1), disk->gr_gid) != 0) {
        GTEST_SKIP() << "the test cannot give the node to group disk";
    }
    sg->openErrors["sg3"] = EACCES;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(send(false, nullptr));
    auto output = testing::internal::GetCapturedStderr();
    // The message must name the node, the system text and the owning group, and point to the
    // usermod command that adds the user to it.
    EXPECT_NE(output.find("Quillet: cannot open " + node.string() + ": Permission denied; it belongs to group 'disk'"),
              std::string::npos)
        << output;
    EXPECT_NE(output.find("usermod -aG disk USER"), std::string::npos) << output;
}

TEST_F(LinuxHostTest, RescanAsksTheHostToScanEveryChannelTargetAndLun) {
    tree.addHost(0, "ahci");
    tree.addHost(3, "mptspi");
    // Host 3, adapter 1, has no scan file, so its rescan must fail.
    fs::remove(tree.host(3) / "scan");
    auto system = host();
    EXPECT_TRUE(system.rescanBus(0));
    std::ifstream scan(tree.host(0) / "scan");
    std::string written((std::istreambuf_iterator<char>(scan)), std::istreambuf_iterator<char>());
    // "- - -" asks for every channel, target and lun. Since addHost left scan empty, this is
    // exactly what was written.
    EXPECT_EQ(written, "- - -\n");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(system.rescanBus(1));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("scan: No such file or directory"), std::string::npos);
}

}  // namespace
}  // namespace quillet
