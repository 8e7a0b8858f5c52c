// What every command of zolvane-cli shares, run in the started program against simulated
// controllers: the note that names port, device and model first, -q, the exit statuses
// scripts test, the JSON of detect, reset-passwords and ports, and the port list read
// from a made-up sysfs tree.
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "CommandTest.h"
#include "cli/ExitCodes.h"
#include "platform/Shell.h"
#include "platform/comm/PortOpener.h"
#include "resources/ids/FramIds.h"
#include "resources/ids/FunctionIds.h"
#include "serial/testing/TestWire.h"

namespace cli {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

class ConventionsTest : public testing::CommandTest {};

// The test wire opens once per test: one run each.
TEST_F(ConventionsTest, ARunNamesItsPortDeviceAndModelFirst) {
    // The description puts a controller at device ID 5, the ID that the run then addresses.
    addDevice("controller:5:halvex");
    EXPECT_EQ(runCommand({"--device", "ID 5", "--model", "Varnis", "selftest"}), kExitOk) << err.str();
    EXPECT_EQ(targets, std::vector<std::string>{"zolvane-cli: port test:wire (COM1), device ID 5, model Varnis"});
}

TEST_F(ConventionsTest, ADetectNamesItsPortAndTheScan) {
    // With no device added, the scan of IDs 0 to 15 finds nothing and gives kExitNothingFound, yet
    // the port note is still printed.
    EXPECT_EQ(runCommand({"detect"}), kExitNothingFound);
    EXPECT_EQ(targets, std::vector<std::string>{"zolvane-cli: port test:wire (COM1), scanning device IDs 0 to 15"});
}

TEST_F(ConventionsTest, QuietLeavesOnlyResults) {
    addDevice("controller:5:halvex");
    EXPECT_EQ(runCommand({"-q", "--device", "ID 5", "--model", "Varnis", "selftest"}), kExitOk);
    // -q drops the port note along with all other standard-error text, while the results still
    // reach standard output.
    EXPECT_TRUE(targets.empty());
    EXPECT_EQ(err.str(), "");
    EXPECT_FALSE(out.str().empty());
}

// The status says what went wrong: the device silent, a question declined, the port held.
struct CauseCase {
    // PrintTo prints this name as the case's label.
    const char* name;
    std::vector<std::string> args;
    bool portHeld;
    int status;
};

void PrintTo(const CauseCase& c, std::ostream* os) { *os << c.name; }

class ExitStatusTest : public testing::CommandTest, public ::testing::WithParamInterface<CauseCase> {};

TEST_P(ExitStatusTest, NamesTheCause) {
    addDevice("controller:5:halvex");
    // held starts as a failure, so only the port-held case keeps the test wire open; while it is
    // held, the command's own open of the port fails and the run gives kExitPortUnavailable.
    platform::comm::OpenResult held = platform::failure(platform::comm::OpenError{});
    if (GetParam().portHeld) {
        held = platform::comm::openPort(serial::testing::TestWire::kPortName);
        ASSERT_TRUE(held);
    }
    // Every case gets --model, so only the device ID and the command vary between cases.
    std::vector<std::string> args = {"--model", "Varnis"};
    args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
    EXPECT_EQ(runCommand(args), GetParam().status) << err.str();
    // No device sits at ID 6, so the no-answer case must end with the hint that points at detect.
    if (GetParam().status == kExitNoAnswer) {
        EXPECT_TRUE(
            err.str().ends_with("zolvane-cli: device ID 6, model Varnis did not answer on port test:wire "
                                "(COM1): 'zolvane-cli detect' lists the device IDs and models that answer "
                                "there.\n"))
            << err.str();
    }
    // A declined question or a held port must stop the command before requestsTo(0x85) records any
    // request.
    if (GetParam().status != kExitOk && GetParam().status != kExitNoAnswer) {
        EXPECT_EQ(requestsTo(0x85), std::vector<std::string>{});
    }
}

INSTANTIATE_TEST_SUITE_P(
    Causes, ExitStatusTest,
    ::testing::Values(CauseCase{"done", {"--device", "ID 5", "selftest"}, false, kExitOk},
                      CauseCase{"silent device", {"--device", "ID 6", "selftest"}, false, kExitNoAnswer},
                      CauseCase{"declined", {"--device", "ID 5", "reset-passwords"}, false, kExitDeclined},
                      CauseCase{"port held", {"--device", "ID 5", "selftest"}, true, kExitPortUnavailable}));

TEST_F(ConventionsTest, DetectJsonListsTheControllersWithTheirModelAndWhatWasSaved) {
    addDevice("controller:3:halvex");
    addDevice("controller:7:jostra");
    // --save 2 picks the second entry, the controller at ID 7, which then appears under "saved"
    // together with the profile file's absolute path.
    EXPECT_EQ(runCommand({"detect", "--json", "--save", "2"}), kExitOk) << err.str();
    const Json printed = Json::parse(out.str());
    EXPECT_EQ(printed, Json::parse(R"({"scanCompleted": true,
        "controllers": [
          {"entry": 1, "id": 3, "kind": "Halvex", "model": "Varnis", "identification": "HALVEX V2.07 #03",
           "text": "ID 03: Halvex: HALVEX V2.07 #03"},
          {"entry": 2, "id": 7, "kind": "Jostra", "model": "Pellora", "identification": "JOSTRA V1.02 #07",
           "text": "ID 07: Jostra: JOSTRA V1.02 #07"}],
        "saved": {"entry": 2, "device": "ID 7", "model": "Pellora", "profile": ")" +
                                   fs::absolute(profile().file()).string() + R"("}})"));
}

TEST_F(ConventionsTest, DetectJsonOfAnEmptyLineIsAnEmptyListWithStatus3) {
    // An empty line still completes its scan: the controllers list is empty, saved is null and the
    // status is kExitNothingFound.
    EXPECT_EQ(runCommand({"detect", "--json"}), kExitNothingFound);
    EXPECT_EQ(Json::parse(out.str()), Json::parse(R"({"scanCompleted": true, "controllers": [], "saved": null})"));
}

// The box that says the passwords were reset is a note beside the JSON, not in it.
TEST_F(ConventionsTest, ResetPasswordsJsonSaysWhetherTheyWereReset) {
    addDevice("controller:5:halvex");
    // With --yes the confirmation is answered Yes, so the reset runs and the JSON reports it as
    // done.
    EXPECT_EQ(runCommand({"--device", "ID 5", "--model", "Varnis", "reset-passwords", "--json", "--yes"}), kExitOk);
    EXPECT_EQ(Json::parse(out.str()), Json::parse(R"({"resetPasswords": {"reset": true, "resetValue": "6381"}})"));
    // The box's text shows up on standard error, while standard output still parses as JSON alone.
    EXPECT_NE(err.str().find(text(ids::kIdsPasswordsReset)), std::string::npos) << err.str();
}

TEST_F(ConventionsTest, ResetPasswordsJsonSaysWhenTheyWereNot) {
    addDevice("controller:5:halvex");
    // Without --yes the question is declined, giving kExitDeclined, and the JSON still reports
    // reset as false.
    EXPECT_EQ(runCommand({"--device", "ID 5", "--model", "Varnis", "reset-passwords", "--json"}), kExitDeclined);
    EXPECT_EQ(Json::parse(out.str())["resetPasswords"]["reset"], false);
}

// Bytes that are no text are no firmware image: refused before the port is opened, saying
// how many of them there are.
TEST_F(ConventionsTest, DownloadRefusesAnImageThatIsNotText) {
    const auto image = tempDir() / "random.bin";
    // This writes 15 bytes: the nine of ":10000000", a NUL, the byte 0x9C and "rest". The NUL and
    // 0x9C are the 2 bytes that are not text.
    std::ofstream(image, std::ios::binary) << ":10000000" << '\x00' << "\x9Crest";
    EXPECT_EQ(runCommand({"download", "pv", image.string()}), kExitUsage);
    EXPECT_EQ(err.str(), image.string() +
                             " is not a text file (2 of its 15 bytes are not text): a firmware image is a text file "
                             "of records");
    // No request at all shows that the refusal came before the port was used.
    EXPECT_TRUE(requests().empty());
}

// A download that fails while it still waits for the device's first word: the device did
// not answer, and nothing was sent.
TEST_F(ConventionsTest, DownloadThatEndsBeforeTheDeviceSpokeIsNoAnswer) {
    const auto image = tempDir() / "pv.hex";
    std::ofstream(image) << ":00000001FF\n";
    // A scripted error box comes up while the download is still waiting for the device, and the
    // run reports this as no answer.
    step([] { platform::messageBox("The wait has ended", "PV Firmware Download", platform::MessageIcon::Error); });
    EXPECT_EQ(runCommand({"download", "pv", image.string()}), kExitNoAnswer);
    EXPECT_NE(err.str().find("the download stopped before any image was sent"), std::string::npos) << err.str();
}

// A machine with one USB adapter and a reserved ttyS without a UART, as sysfs shows them.
class PortsCommandTest : public testing::CommandTest {
protected:
    // systemRoots point the ports command at sys, dev and proc trees under the test's temporary
    // folder, which start out empty.
    PortsCommandTest() {
        const fs::path root = tempDir() / "system";
        systemRoots = {root / "sys", root / "dev", root / "proc"};
        fs::create_directories(systemRoots.proc);
        fs::create_directories(systemRoots.dev / "serial/by-id");
        fs::create_directories(systemRoots.sys / "class/tty");
    }

    // Makes `to` as a folder and `from` as a symlink to it, creating from's parent folder first.
    void link(const fs::path& from, const fs::path& to) {
        fs::create_directories(to);
        fs::create_directories(from.parent_path());
        fs::create_symlink(to, from);
    }

    void buildMachine() {
        const fs::path& sys = systemRoots.sys;
        const fs::path usb = sys / "devices/pci0000:00/usb1/1-2";
        // Writes the USB device's attribute files, one value per file, which are read for the
        // port's USB id, manufacturer and product.
        for (const auto& [name, value] : {std::pair{"idVendor", "067b"},
                                          {"idProduct", "2303"},
                                          {"manufacturer", "Prolific"},
                                          {"product", "USB-Serial"}}) {
            fs::create_directories(usb);
            std::ofstream(usb / name) << value << "\n";
        }
        // The driver and subsystem links make ttyUSB0 a usb-serial port with the pl2303 driver,
        // and class/tty/ttyUSB0/device leads back to its USB interface.
        link(usb / "1-2:1.0/ttyUSB0/driver", sys / "bus/usb-serial/drivers/pl2303");
        link(usb / "1-2:1.0/ttyUSB0/subsystem", sys / "bus/usb-serial");
        link(sys / "class/tty/ttyUSB0/device", usb / "1-2:1.0/ttyUSB0");
        link(sys / "devices/platform/serial8250/driver", sys / "bus/platform/drivers/serial8250");
        // ttyS3 is a serial8250 platform port whose type file holds 0; the listing test expects it
        // to be left out.
        link(sys / "class/tty/ttyS3/device", sys / "devices/platform/serial8250");
        std::ofstream(sys / "class/tty/ttyS3/type") << "0\n";
        // Each port gets a one-byte file at its path under dev.
        for (const char* node : {"ttyUSB0", "ttyS3"}) std::ofstream(systemRoots.dev / node).put('x');
        // The by-id link is relative and resolves to dev/ttyUSB0, and the listing prints it as the
        // port's stable name.
        fs::create_symlink("../../ttyUSB0", systemRoots.dev / "serial/by-id/usb-Prolific_USB-Serial-if00-port0");
    }
};

TEST_F(PortsCommandTest, ListsThePortsWithTheirAdapterAndStableName) {
    buildMachine();
    EXPECT_EQ(runCommand({"ports"}), kExitOk) << err.str();
    const std::string dev = systemRoots.dev.string();
    // Only ttyUSB0 is listed, with its driver, USB id, manufacturer and product, its by-id path,
    // and free because nothing holds it.
    EXPECT_EQ(printedLines(), std::vector<std::string>{dev + "/ttyUSB0  pl2303, USB 067b:2303 Prolific USB-Serial, " +
                                                       dev + "/serial/by-id/usb-Prolific_USB-Serial-if00-port0, free"});
    EXPECT_TRUE(targets.empty());  // no port is opened, none is named
    EXPECT_EQ(err.str(), "");
}

TEST_F(PortsCommandTest, JsonCarriesTheIdsAsNumbers) {
    buildMachine();
    EXPECT_EQ(runCommand({"ports", "--json"}), kExitOk) << err.str();
    const std::string dev = systemRoots.dev.string();
    // The ids are hexadecimal in sysfs but numbers in the JSON: 067b is 1659 and 2303 is 8963.
    // serial is null because no serial file was written.
    EXPECT_EQ(Json::parse(out.str()), Json::parse(R"({"ports": [{"name": "ttyUSB0", "path": ")" + dev +
                                                  R"(/ttyUSB0", "driver": "pl2303",
        "usb": {"vendorId": 1659, "productId": 8963, "usbId": "067b:2303", "serial": null,
                "manufacturer": "Prolific", "product": "USB-Serial"},
        "byId": ")" + dev + R"(/serial/by-id/usb-Prolific_USB-Serial-if00-port0", "heldBy": []}]})"));
}

TEST_F(PortsCommandTest, NoPortIsNothingFound) {
    // Without buildMachine the trees are empty, so no port is found: the JSON holds an empty list
    // and standard error says so.
    EXPECT_EQ(runCommand({"ports", "--json"}), kExitNothingFound);
    EXPECT_EQ(Json::parse(out.str()), Json::parse(R"({"ports": []})"));
    EXPECT_NE(err.str().find("no serial port found"), std::string::npos) << err.str();
    // Both streams are cleared so the -q run is checked alone; without --json it prints nothing,
    // and -q hides the message.
    err.str("");
    out.str("");
    EXPECT_EQ(runCommand({"ports", "-q"}), kExitNothingFound);
    EXPECT_EQ(err.str(), "");
    EXPECT_EQ(out.str(), "");
}

}  // namespace
}  // namespace cli
