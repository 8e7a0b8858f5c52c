// Writes the seeds of every fuzz target into FOLDER/<target>/: the simulated controllers'
// real replies to every request of the catalogue, the requests themselves, sample
// command lines, device descriptions and profiles, and Quillet's sample fixture with the
// inquiry-data replies its simulated driver gives.
//
//   make-fuzz-seeds FOLDER QUILLET_FIXTURE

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
#include "sim/DeviceFactory.h"
#include "system/fixture/FixtureParser.h"
#include "system/fixture/InquiryDataReply.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using protocol::RequestForm;

class SeedWriter {
public:
    explicit SeedWriter(fs::path folder) : folder_(std::move(folder)) {}

    void write(const std::string& target, const Bytes& seed) {
        const fs::path dir = folder_ / target;
        fs::create_directories(dir);
        std::ofstream(dir / std::to_string(count_++), std::ios::binary)
            .write(reinterpret_cast<const char*>(seed.data()), static_cast<std::streamsize>(seed.size()));
    }
    void write(const std::string& target, Bytes front, std::string_view text) {
        front.insert(front.end(), text.begin(), text.end());
        write(target, front);
    }

private:
    fs::path folder_;
    unsigned count_ = 0;
};

Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Every request of the catalogue in the form a controller of `kind` understands.
std::vector<Bytes> catalogue(std::uint8_t address, RequestForm form) {
    using namespace protocol;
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
    if (form == RequestForm::Numeric) {
        requests.push_back(identityRequest(address));
        requests.push_back(controllerKindRequest(address));
    } else {
        requests.push_back(probeRequest(address));
    }
    return requests;
}

void writeControllerSeeds(SeedWriter& seeds) {
    struct Device {
        std::string_view description;
        std::uint8_t address;
        RequestForm form;
    };
    const Device devices[] = {{"controller:5:halvex:fram=2048", 0x85, RequestForm::Numeric},
                              {"controller:3:irlend", 0x83, RequestForm::Numeric},
                              {"controller:7:jostra", 0x87, RequestForm::Letter}};
    for (std::uint8_t which = 0; which < std::size(devices); ++which) {
        const Device& described = devices[which];
        seeds.write("device_description", {}, described.description);
        auto device = sim::makeDevice(described.description);
        if (!device) continue;
        for (const Bytes& request : catalogue(described.address, described.form)) {
            const Bytes frame = protocol::buildControllerFrame(request);
            const Bytes reply = sim::joinedBytes(device.value()->hear(frame));
            seeds.write("request_assembler", Bytes{79, which} + frame);
            seeds.write("line_receive", Bytes{0, 79} + reply);
            seeds.write("reply_reader", Bytes{7, 4} + reply);
        }
    }
    for (std::string_view description :
         {"controller:5:halvex:silent@1011#2", "controller:3:irlend:badcrc=1281#once:chunk=8/20",
          "controller:12:jostra:status=03@1281#at=16"}) {
        seeds.write("device_description", {}, description);
    }
}

void writeCommandLineSeeds(SeedWriter& seeds) {
    using namespace std::string_view_literals;
    seeds.write("sim_command_line", {}, "--link\0/tmp/jb\0controller:3:halvex\0controller:7:jostra"sv);
    seeds.write("sim_command_line", {}, "--verbose\0controller:5:irlend:fram=2048"sv);
    seeds.write("cli_command_line", {}, "--port\0/tmp/jb\0detect\0--save\0002"sv);
    seeds.write("cli_command_line", {}, "--device=ID 5\0--model\0Pellora\0--yes\0detect"sv);
}

void writeProfileSeeds(SeedWriter& seeds) {
    seeds.write("profile", Bytes{3, 'C', 'O', 'M'},
                "[Settings]\nPort=1\nShowErrors=1\n[Device]\nDevice=ID 5\nModel=Tessiva\nTrigger=\\x80\n");
    seeds.write("profile", Bytes{0}, "; comment\n[Ports]\nCOM1=sim:\nCOM2=/dev/ttyUSB0\n");
}

void writeQuilletSeeds(SeedWriter& seeds, const fs::path& fixtureFile) {
    std::ifstream in(fixtureFile, std::ios::binary);
    const std::string fixture{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    seeds.write("quillet_fixture", {}, fixture);
    for (const auto& adapter : quillet::parseFixture(nlohmann::ordered_json::parse(fixture)).adapters) {
        seeds.write("quillet_inquiry", quillet::buildInquiryDataReply(adapter));
    }
    seeds.write("quillet_search_path", Bytes{1, 18}, "/opt/quillet/lib64/usr/lib:/opt/x::/usr/local/lib");
    seeds.write("quillet_search_path", Bytes{0, 10}, "C:\\Quillet%SystemRoot%\\system32;C:\\Quillet;%SystemRoot%");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make-fuzz-seeds FOLDER QUILLET_FIXTURE\n");
        return 2;
    }
    SeedWriter seeds{fs::path(argv[1])};
    writeControllerSeeds(seeds);
    writeCommandLineSeeds(seeds);
    writeProfileSeeds(seeds);
    writeQuilletSeeds(seeds, argv[2]);
    return 0;
}
