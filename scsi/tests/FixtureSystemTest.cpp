/*
 * Tests the fixture-file backend through the library code that uses it: depth and pre-order of the
 * device tree as findDeviceDescription sees them, checking of REG_DWORD data while loading, and
 * executePassThrough refusing addresses that do not fit a byte. Each test writes its JSON into its
 * own temporary folder and loads it with FixtureSystem::load, whose result holds either the system
 * or an error text.
 */
#include "core/DeviceTreeSearch.h"
#include "core/PassThrough.h"
#include "system/fixture/FixtureSystem.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <variant>

namespace quillet {
namespace {

namespace fs = std::filesystem;

class FixtureSystemTest : public testing::Test {
protected:
    // Writes the text in binary mode, so no line ends are translated, and each call overwrites the
    // same fixture.json.
    std::variant<std::unique_ptr<FixtureSystem>, std::string> load(const std::string& json) {
        auto file = folder_.path() / "fixture.json";
        std::ofstream(file, std::ios::binary) << json;
        return FixtureSystem::load(file.string());
    }

    TempFolder folder_{"quillet-fixture"};
};

// A device tree as deep as a fixture file can make it: one chain of `depth` nodes below the
// root, the deepest of which is the adapter's driver.
std::string chainOfDepth(std::size_t depth) {
    // Opens depth - 1 "bus" levels and then the "deep" node, and each bus level later gets its own
    // "}]" closer. Depth 2 gives root > bus > deep: two nodes below the root.
    std::string json = R"({"deviceTree": {"service": "root")";
    for (std::size_t level = 1; level < depth; ++level) json += R"(, "children": [{"service": "bus")";
    json += R"(, "children": [{"service": "deep", "description": "Deep Port"}])";
    for (std::size_t level = 1; level < depth; ++level) json += "}]";
    return json + "}}";
}

TEST_F(FixtureSystemTest, DeviceTreeOfAnyDepthIsReadAndSearched) {
    // A hundred thousand levels overflow any thread's stack when walked by recursion.
    auto loaded = load(chainOfDepth(100'000));
    ASSERT_TRUE(std::holds_alternative<std::unique_ptr<FixtureSystem>>(loaded)) << std::get<std::string>(loaded);
    auto& system = *std::get<std::unique_ptr<FixtureSystem>>(loaded);
    // The lookup is expected to ignore case: "DEEP" finds the node named "deep".
    EXPECT_EQ(findDeviceDescription(system, "DEEP"), "Deep Port");
    EXPECT_EQ(findDeviceDescription(system, "missing"), std::nullopt);
}

TEST_F(FixtureSystemTest, DeviceTreeKeepsPreOrderAndSiblings) {
    auto loaded = load(R"({"deviceTree": {"service": "root", "children": [
        {"service": "a", "children": [{"service": "a1"}, {"service": "x", "description": "first"}]},
        {"service": "x", "description": "second"}]}})");
    auto& system = *std::get<std::unique_ptr<FixtureSystem>>(loaded);
    // In pre-order the grandchild "x" under "a" comes before the root's second child "x", so
    // "first" is expected.
    EXPECT_EQ(findDeviceDescription(system, "x"), "first");
    EXPECT_EQ(findDeviceDescription(system, "root"), std::nullopt) << "the root is not compared";
}

TEST_F(FixtureSystemTest, DwordValueThatIsNoThirtyTwoBitNumberIsRefused) {
    // Each text fails for its own reason: an exponent form, a fraction, a whole number written
    // with a fraction part, a negative, one past 4294967295, 2^64 - 1, and a JSON string.
    for (std::string data : {"1e10", "-1.5", "2.0", "-1", "4294967296", "18446744073709551615", "\"7\""}) {
        auto loaded = load(R"({"registry": {"K": {"values": {"V": {"type": "REG_DWORD", "data": )" + data + "}}}}}");
        ASSERT_TRUE(std::holds_alternative<std::string>(loaded)) << data;
        // The error text must name the value type, so the reason is visible to whoever wrote the
        // fixture.
        EXPECT_NE(std::get<std::string>(loaded).find("REG_DWORD"), std::string::npos)
            << data << ": " << std::get<std::string>(loaded);
    }
    // Both ends of the 32-bit range are accepted.
    for (std::string data : {"0", "4294967295"}) {
        auto loaded = load(R"({"registry": {"K": {"values": {"V": {"type": "REG_DWORD", "data": )" + data + "}}}}}");
        EXPECT_TRUE(std::holds_alternative<std::unique_ptr<FixtureSystem>>(loaded)) << data;
    }
}

// The port driver's request has a byte each for bus, target and lun: a larger number is
// refused with the reason, not cut to the byte that names the drive at bus 0, target 4, lun 1.
TEST_F(FixtureSystemTest, AddressThatDoesNotFitTheRequestIsRefusedWithTheReason) {
    auto loaded = load(R"({"adapters": [{"number": 0, "buses": [{"logicalUnits": [{"targetId": 4, "lun": 1,
        "inquiry": {"vendor": "TARQUIL"}, "commands": [{"cdb": "00", "status": 0}]}]}]}]})");
    ASSERT_TRUE(std::holds_alternative<std::unique_ptr<FixtureSystem>>(loaded)) << std::get<std::string>(loaded);
    auto& system = *std::get<std::unique_ptr<FixtureSystem>>(loaded);
    const std::uint8_t testUnitReady[6] = {};
    PassThroughRequest request;
    request.targetId = 4;
    request.lun = 1;
    request.cdb = testUnitReady;
    // The in-range address reaches the drive, so a later refusal can only come from the address
    // size.
    EXPECT_TRUE(executePassThrough(system, request)) << "the drive itself answers";
    // Each triple is too large in exactly one field, and keeping only the low byte would give 0, 4
    // and 1, the answering drive.
    for (auto [bus, target, lun] : {std::array<std::uint32_t, 3>{256, 4, 1}, {0, 260, 1}, {0, 4, 257}}) {
        request.pathId = bus;
        request.targetId = target;
        request.lun = lun;
        // Stderr is captured per case, so each message is checked on its own.
        testing::internal::CaptureStderr();
        EXPECT_FALSE(executePassThrough(system, request)) << bus << " " << target << " " << lun;
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "Quillet: bus " + std::to_string(bus) + " target " + std::to_string(target) + " lun " +
                      std::to_string(lun) +
                      ": the SCSI port driver addresses bus, target and lun 0 to 255 only; the command was not sent\n");
    }
}

}  // namespace
}  // namespace quillet
