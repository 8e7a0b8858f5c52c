// Writes the seeds of every fuzz target into FOLDER/<target>/: the simulated controllers'
// real replies to every request of the catalogue (for the line, the reply reader and
// every reply decoder of the function windows), replies built from values, the boot
// devices' greetings and answers for the trigger search, the requests themselves, sample
// command lines, device descriptions and profiles, and Quillet's sample fixture with the
// inquiry-data replies its simulated driver gives.
//
//   make-fuzz-seeds FOLDER QUILLET_FIXTURE

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "protocol/ControllerFrame.h"
#include "protocol/ControllerRequests.h"
#include "protocol/ModelFamily.h"
#include "sim/DeviceFactory.h"
#include "sim/LineDevice.h"
#include "system/fixture/FixtureParser.h"
#include "system/fixture/InquiryDataReply.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using protocol::RequestForm;

// Writes each seed as its own file under the target's folder and names it by a running count
// shared by every target, so no two seeds anywhere in the folder get the same name.
class SeedWriter {
public:
    explicit SeedWriter(fs::path folder) : folder_(std::move(folder)) {}

    // Creates the target's folder on first use; a file already there under the same number is
    // overwritten.
    void write(const std::string& target, const Bytes& seed) {
        const fs::path dir = folder_ / target;
        fs::create_directories(dir);
        std::ofstream(dir / std::to_string(count_++), std::ios::binary)
            .write(reinterpret_cast<const char*>(seed.data()), static_cast<std::streamsize>(seed.size()));
    }
    // Seeds made of a few leading bytes that the target reads as its choices, followed by text
    // that it reads as data.
    void write(const std::string& target, Bytes front, std::string_view text) {
        front.insert(front.end(), text.begin(), text.end());
        write(target, front);
    }

private:
    fs::path folder_;
    unsigned count_ = 0;
};

// Joins two byte strings so a seed can be written as its choice bytes plus a reply or frame.
Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Every request of the catalogue in the form a controller of `kind` understands.
std::vector<Bytes> catalogue(std::uint8_t address, RequestForm form) {
    using namespace protocol;
    // The offset count follows the request form, so the write-offsets request always carries as
    // many values as that form expects, each of them -3.
    const std::size_t offsets = form == RequestForm::Letter ? kPelloraOffsetCount : kTessivaOffsetCount;
    const std::array<std::uint8_t, kFramBlockSize> block{1, 2, 3, 4, 5, 6, 7, 8};
    std::vector<Bytes> requests{gateValueRequest(address, form),
                                traceBufferRequest(address, form),
                                command1231Request(address, form),
                                eventCountersRequest(address, form),
                                command1233Request(address, form),
                                operationCountersRequest(address, form),
                                selfTestRequest(address, form),
                                readOffsetsRequest(address, form),
                                readReferenceValuesRequest(address, form),
                                writeOffsetsRequest(address, form, std::vector<std::int8_t>(offsets, -3)),
                                writeReferenceValuesRequest(address, form, {1, 2, 3}),
                                framSizeRequest(address, form),
                                framReadRequest(address, form, 2048),
                                framWriteBlockRequest(address, form, 136, block),
                                framMarkerWriteRequest(address, form),
                                command1260Request(address, form),
                                bootLoaderStartRequest(address, form)};
    // Numeric-form controllers also get the identity and kind requests, and letter-form ones get
    // the probe request, so their replies match the auto-detection's two reading paths.
    if (form == RequestForm::Numeric) {
        requests.push_back(identityRequest(address));
        requests.push_back(controllerKindRequest(address));
    } else {
        requests.push_back(probeRequest(address));
    }
    return requests;
}

void writeControllerSeeds(SeedWriter& seeds) {
    // Each simulated controller is paired with the address its requests use, the request form and
    // the family byte its reply seeds start with.
    struct Device {
        std::string_view description;
        std::uint8_t address;
        RequestForm form;
        std::uint8_t family;
    };
    const Device devices[] = {{"controller:5:halvex:fram=2048", 0x85, RequestForm::Numeric, protocol::kModelVarnis},
                              {"controller:3:irlend", 0x83, RequestForm::Numeric, protocol::kModelTessiva},
                              {"controller:7:jostra", 0x87, RequestForm::Letter, protocol::kModelPellora}};
    // `which` is a byte so that it can go into the request assembler's seed as its second byte.
    for (std::uint8_t which = 0; which < std::size(devices); ++which) {
        const Device& described = devices[which];
        seeds.write("device_description", {}, described.description);
        auto device = sim::makeDevice(described.description);
        // A description that the factory refuses is still written as a seed above, but it yields
        // no replies.
        if (!device) continue;
        for (const Bytes& request : catalogue(described.address, described.form)) {
            const Bytes frame = protocol::buildControllerFrame(request);
            const Bytes reply = sim::joinedBytes(device.value()->hear(frame));
            seeds.write("request_assembler", Bytes{79, which} + frame);
            // For the line target, 0 turns flow control off and 79 gives a chunk size of 1 + 79 %
            // 80 = 80.
            seeds.write("line_receive", Bytes{0, 79} + reply);
            seeds.write("reply_reader", Bytes{7, 4} + reply);
            // The decoders' targets read any reply of every family: each gets them all.
            const std::uint8_t family = described.family;
            seeds.write("event_replies", Bytes{family, 0, 4, '0', '1', '0', '2'} + reply);
            seeds.write("selftest_replies", Bytes{family, 0} + reply);
            seeds.write("reference_replies", Bytes{family, 0} + reply);
            // In the FRAM target, an even first byte picks the any-reply path, and choice / 2 % 5
            // selects the size: 0 selects 512 and 2 selects 2048.
            seeds.write("fram_replies", Bytes{0} + reply);
            seeds.write("fram_replies", Bytes{2} + reply);
            // The first byte 0 is even, so the auto-detection target reads the reply through its
            // any-reply path.
            seeds.write("autodetect_replies", Bytes{0} + reply);
        }
    }
    // Replies built from values, one of each decoder.
    for (std::uint8_t family = 0; family < 3; ++family) {
        // Built path: 0 asks for upper-case digits, the gate is 0x1234, and the last six bytes
        // make one record with id 0x0066 and value 3.
        seeds.write("event_replies", Bytes{family, 1, 0, 0x12, 0x34, 0x00, 0x66, 0x00, 0x00, 0x00, 0x03});
        seeds.write("selftest_replies", Bytes{family, 1, 0, 0x00, 0x02, 0x00, 0x10, 0x00, 0x00, 0, 1, 0xE2, 0x40});
        seeds.write("reference_replies", Bytes{family, 1, 0xFD, 0x7F, 0x80, 0x00, 0x01, 0xFF, 0xFF});
        // An odd first byte selects the built path, and family comes back as (1 + 2 * family) / 2
        // % 4. The size code is 0x0001, and 0x5A sets the letter case of each byte. The fault is
        // at character 3, so the damaged reply must give 3 / 2 = 1 byte.
        seeds.write("fram_replies",
                    Bytes{static_cast<std::uint8_t>(1 + 2 * family), 0, 1, 0x5A, 0, 3} + Bytes(8, 0xA5));
    }
    seeds.write("reference_replies", Bytes{0, 2}, "-128");
    seeds.write("reference_replies", Bytes{0, 2}, "  +17");
    // The first byte 1 picks the built path, and each later byte becomes ' ' + byte % 95 in the
    // identification, kind and serial fields.
    seeds.write("autodetect_replies", Bytes{1}, "HALVEX V2.07 #03050500A1B2C3D4");
    for (std::string_view description :
         {"controller:5:halvex:silent@1011#2", "controller:3:irlend:badcrc=1281#once:chunk=8/20",
          "controller:12:jostra:status=03@1281#at=16"}) {
        seeds.write("device_description", {}, description);
    }
}

// What a boot device transmits in answer to `heard`, one transmission after the other.
Bytes transmitted(sim::LineDevice& device, std::string_view heard) {
    // Everything the device sends back for one input, joined into a single stream in the order it
    // was sent.
    return sim::joinedBytes(device.hear(Bytes(heard.begin(), heard.end())));
}

// A trigger search input: the line's kind, its trigger and failure texts, then the
// stream in chunks of `chunk` bytes, the first one after a raw send.
Bytes triggerSeed(bool pvLine, std::string_view trigger, std::string_view failure, const Bytes& stream,
                  std::uint8_t chunk) {
    // The trigger and failure texts are each preceded by a one-byte length, so neither may be
    // longer than 255 bytes.
    Bytes seed{static_cast<std::uint8_t>(pvLine), static_cast<std::uint8_t>(trigger.size())};
    seed.insert(seed.end(), trigger.begin(), trigger.end());
    seed.push_back(static_cast<std::uint8_t>(failure.size()));
    seed.insert(seed.end(), failure.begin(), failure.end());
    for (std::size_t at = 0; at < stream.size(); at += chunk) {
        const std::size_t n = std::min<std::size_t>(chunk, stream.size() - at);
        // The high bit marks the first chunk, which goes out after a raw send. The low bits hold
        // the length minus one, and a chunk of at most 64 keeps them under 0x80. For example, a
        // 10-byte stream in chunks of 4 gets the headers 0x83, 0x03 and 0x01.
        seed.push_back(static_cast<std::uint8_t>((at == 0 ? 0x80 : 0) | (n - 1)));
        seed.insert(seed.end(), stream.begin() + static_cast<std::ptrdiff_t>(at),
                    stream.begin() + static_cast<std::ptrdiff_t>(at + n));
    }
    return seed;
}

// The boot devices' real greetings and answers, searched for the texts the downloads wait for.
void writeTriggerSeeds(SeedWriter& seeds) {
    auto bootLoader = sim::makeDevice("bootloader:5");
    if (bootLoader) {
        sim::LineDevice& device = *bootLoader.value();
        const Bytes start =
            protocol::buildControllerFrame(protocol::bootLoaderStartRequest(0x85, RequestForm::Numeric));
        // The boot loader's answer to the start request begins the stream, and the answers to two
        // download lines in each of two hex record formats follow it.
        Bytes stream = sim::joinedBytes(device.hear(start));
        stream = stream + transmitted(device, ":0400000001020304F2\n") + transmitted(device, ":00000001FF\n");
        stream = stream + transmitted(device, "S00600004844521B\n") + transmitted(device, "S9030000FC\n");
        for (std::uint8_t chunk : {std::uint8_t{1}, std::uint8_t{5}, std::uint8_t{64}}) {
            seeds.write("trigger_search", triggerSeed(false, "Listening...", "", stream, chunk));
            seeds.write("trigger_search", triggerSeed(false, "Program Entry", "", stream, chunk));
        }
    }
    auto monitor = sim::makeDevice("pvmonitor");
    if (monitor) {
        sim::LineDevice& device = *monitor.value();
        // The monitor's stream starts with what it sends when DTR is raised and XON/XOFF output is
        // on.
        Bytes stream = sim::joinedBytes(device.linesChanged({.dtr = true, .rts = false, .xonXoffOutput = true}));
        stream = stream + transmitted(device, "\x1A") + transmitted(device, "\x1A") + transmitted(device, "F\n");
        stream = stream + transmitted(device, ":0400000001020304F2\n:00000001FF\n");
        // Every trigger is paired with every chunk size, so the search must find each text even
        // when it is split across chunks.
        for (std::string_view trigger : {"\x80", "Mode! ***", "PV>", "HEX ADDR=0000", "Checksum test PASSED."}) {
            for (std::uint8_t chunk : {std::uint8_t{1}, std::uint8_t{7}, std::uint8_t{64}})
                seeds.write("trigger_search", triggerSeed(true, trigger, "Checksum test FAILED", stream, chunk));
        }
    }
}

void writeCommandLineSeeds(SeedWriter& seeds) {
    using namespace std::string_view_literals;
    // With the sv suffix the literal keeps its embedded zero bytes, and the command-line targets
    // cut their arguments at those bytes.
    seeds.write("sim_command_line", {}, "--link\0/tmp/jb\0controller:3:halvex\0controller:7:jostra"sv);
    seeds.write("sim_command_line", {}, "--verbose\0controller:5:irlend:fram=2048"sv);
    // The escape \000 followed by '2' ends the previous argument and leaves "2" as the value of
    // --save.
    seeds.write("cli_command_line", {}, "--port\0/tmp/jb\0detect\0--save\0002"sv);
    seeds.write("cli_command_line", {}, "--device=ID 5\0--model\0Pellora\0--yes\0detect"sv);
}

void writeNetworkSeeds(SeedWriter& seeds) {
    using namespace std::string_view_literals;
    // What ser2net sends at the start, then data with a doubled FF and a notification.
    seeds.write("telnet_stream", {4},
                "\xFF\xFB\x03\xFF\xFD\x03\xFF\xFB\x01\xFF\xFD\x00\xFF\xFD,\xFF\xFA,k\x00\xFF\xF0"
                "A\xFF\xFF"
                "B\xFF\xFA,\x01\x00\x00%\x80\xFF\xF0\xFF\xFA,\x05\x08\xFF\xF0"sv);
    // Port names with a scheme, a host or a bracketed IPv6 address with a zone, and a port number.
    seeds.write("network_port_name", {}, "rfc2217://127.0.0.1:7001"sv);
    seeds.write("network_port_name", {}, "tcp://[fe80::1%eth0]:23/"sv);
}

void writeProfileSeeds(SeedWriter& seeds) {
    seeds.write("profile", Bytes{3, 'C', 'O', 'M'},
                "[Settings]\nPort=1\nShowErrors=1\n[Device]\nDevice=ID 5\nModel=Tessiva\nTrigger=\\x80\n");
    seeds.write("profile", Bytes{0}, "; comment\n[Ports]\nCOM1=sim:\nCOM2=/dev/ttyUSB0\n");
}

void writeQuilletSeeds(SeedWriter& seeds, const fs::path& fixtureFile) {
    std::ifstream in(fixtureFile, std::ios::binary);
    // Reads the whole fixture file as text. A missing file gives an empty fixture.
    const std::string fixture{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    seeds.write("quillet_fixture", {}, fixture);
    // The fixture is parsed as ordered JSON, which throws on text that is not JSON. Each adapter
    // then yields one inquiry-data seed.
    for (const auto& adapter : quillet::parseFixture(nlohmann::ordered_json::parse(fixture)).adapters) {
        seeds.write("quillet_inquiry", quillet::buildInquiryDataReply(adapter));
    }
    // Search-path seeds whose two leading bytes the target reads as its choices, followed by a
    // path list with empty entries.
    seeds.write("quillet_search_path", Bytes{1, 18}, "/opt/quillet/lib64/usr/lib:/opt/x::/usr/local/lib");
    seeds.write("quillet_search_path", Bytes{0, 10}, "C:\\Quillet%SystemRoot%\\system32;C:\\Quillet;%SystemRoot%");
}

}  // namespace

int main(int argc, char** argv) {
    // Both the output folder and the fixture file are needed; any other argument count exits with
    // status 2.
    if (argc != 3) {
        std::fprintf(stderr, "usage: make-fuzz-seeds FOLDER QUILLET_FIXTURE\n");
        return 2;
    }
    SeedWriter seeds{fs::path(argv[1])};
    // The order of these calls decides the numbers the seed files get from the shared count.
    writeControllerSeeds(seeds);
    writeTriggerSeeds(seeds);
    writeCommandLineSeeds(seeds);
    writeProfileSeeds(seeds);
    writeNetworkSeeds(seeds);
    writeQuilletSeeds(seeds, argv[2]);
    return 0;
}
