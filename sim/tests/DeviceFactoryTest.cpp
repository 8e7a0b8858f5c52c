// The factory from a description to a device, and the registry of device types behind it.
#include <gtest/gtest.h>

#include "ControllerAsk.h"
#include "LineProbe.h"
#include "sim/DeviceFactory.h"

namespace sim {
namespace {

TEST(DeviceFactory, ADescriptionMakesTheDeviceOfItsType) {
    // The description gives type, id, kind and options; gate=7 sets the value that 1235 reports.
    DeviceResult device = makeDevice("controller:5:halvex:gate=7");
    ASSERT_TRUE(device) << device.error();
    EXPECT_EQ((*device)->answersToId(), 5u);
    // Address 0x85 is 0x80 plus id 5.
    const TransmissionPlan plan = (*device)->hear(test::requestFrame(0x85, "1235"));
    const auto reply = test::readReply(joinedBytes(plan), RequestForm::Numeric);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->data, "0007");
}

TEST(DeviceFactory, ErrorsNameTheDescriptionAndTheProblem) {
    struct Case {
        const char* description;
        const char* error;
    };
    // Each error begins with the description in quotes. starts_with lets a message carry more text
    // after the checked part, as in the first case, whose list of types is compared only up to
    // pvmonitor.
    const Case cases[] = {
        {"printer:1",
         "device 'printer:1': unknown device type 'printer' (expected controller:ID:KIND[:OPTION]..., "
         "bootloader:ID[:random=SEED[/PERCENT]], netboard[:random=SEED[/PERCENT]], pvmonitor"},
        {"", "device '': unknown device type ''"},
        {"controller", "device 'controller': expected controller:ID:KIND"},
        {"controller:", "device 'controller:': expected controller:ID:KIND"},
        {"controller:5:halvex:silent#0", "device 'controller:5:halvex:silent#0': '#0' must be #N"},
    };
    for (const Case& c : cases) {
        const DeviceResult device = makeDevice(c.description);
        ASSERT_FALSE(device) << c.description;
        EXPECT_TRUE(device.error().starts_with(c.error)) << device.error();
    }
}

TEST(DeviceFactory, HelpHasEveryTypesSynopsisAndParagraph) {
    const std::string help = deviceTypesHelp();
    ASSERT_FALSE(deviceTypes().empty());
    for (const DeviceType& type : deviceTypes()) {
        // Each type's synopsis appears on its own line, indented by two spaces, and is followed
        // directly by its help paragraph.
        EXPECT_NE(help.find("  " + std::string(type.synopsis) + "\n" + std::string(type.help)), std::string::npos)
            << type.name;
        // The type's name, then its fields (optional ones in brackets), or nothing.
        const std::string name(type.name);
        EXPECT_TRUE(type.synopsis == name || type.synopsis.starts_with(name + ":") ||
                    type.synopsis.starts_with(name + "[:"))
            << type.name;
    }
}

TEST(DeviceFactory, TwoDevicesAnsweringTheSameIdAreRefused) {
    // This builds a line from the given descriptions plus a number of probes; value() assumes that
    // every description is valid.
    const auto lineOf = [](std::initializer_list<const char*> descriptions, int probes) {
        std::vector<std::unique_ptr<LineDevice>> devices;
        for (const char* description : descriptions) {
            devices.push_back(std::move(makeDevice(description).value()));
        }
        for (int i = 0; i < probes; ++i) {
            devices.push_back(std::make_unique<test::LineProbe>());  // answers to no id
        }
        return devices;
    };
    // Probes answer to no id, so two of them beside ids 1 and 2 cause no clash.
    EXPECT_TRUE(checkOneAnswerPerId(lineOf({"controller:1:irlend", "controller:2:jostra"}, 2)));
    const auto clash =
        checkOneAnswerPerId(lineOf({"controller:3:irlend", "controller:1:halvex", "controller:3:jostra"}, 0));
    ASSERT_FALSE(clash);
    EXPECT_EQ(clash.error(), "two devices with id 3 would answer at once");
}

}  // namespace
}  // namespace sim
