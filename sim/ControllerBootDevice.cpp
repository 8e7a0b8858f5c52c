/*
 * Watches the line for the controller's boot-loader start request and, once it is seen, hands
 * bytes to a BootLoaderSession whose answers go through the device's AnswerFaults. hear keeps its
 * own frame buffer alongside the session. Before entering, it collects every byte; after entering,
 * only the bytes of request frames. Each completed frame is tested at its 0x00 terminator.
 * readControllerBootDevice parses the description fields, and controllerBootDeviceType registers
 * the device.
 */
#include "sim/ControllerBootDevice.h"

#include <string>
#include <string_view>

#include "sim/FixedText.h"
#include "sim/FrameCodec.h"

namespace sim {

namespace {

constexpr std::size_t kChecksumLength = 4;

DeviceResult readControllerBootDevice(std::string_view fields) {
    // Without ':' the whole text is the ID and the options are empty; "5:random=7" gives ID 5 and
    // options "random=7".
    const auto colon = fields.find(':');
    const auto id = readDecimal(fields.substr(0, colon));
    if (!id || *id > 63) return platform::failure("ID must be a number from 0 to 63");
    const auto random = readRandomOnly(colon == std::string_view::npos ? "" : fields.substr(colon + 1));
    if (!random) return platform::failure(random.error());
    return std::unique_ptr<LineDevice>(std::make_unique<ControllerBootDevice>(*id, *random));
}

}  // namespace

TransmissionPlan ControllerBootDevice::hear(std::span<const std::uint8_t> bytes) {
    TransmissionPlan plan;
    auto append = [&plan](TransmissionPlan more) { plan.insert(plan.end(), more.begin(), more.end()); };
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const std::uint8_t byte = bytes[i];
        // This is recomputed per byte, because a start request inside the loop can enter the
        // session and so change the answer for the next byte.
        const bool inSession = entered_ && !session_.programStarted();
        // Each byte goes to the session one at a time and before the frame test, so its answers
        // appear in the plan in the order of the bytes that caused them.
        if (inSession) append(session_.hear(bytes.subspan(i, 1), faults_));
        // A byte with the top bit set starts a new frame and drops any partial one.
        if (byte >= 0x80) frame_.clear();
        if (byte != 0x00) {
            // Inside the session only frame bytes are collected, so image lines are never tested
            // as a start request; before entering, every byte is kept.
            if (!inSession || byte >= 0x80 || !frame_.empty()) frame_.push_back(byte);
            continue;
        }
        const bool start = isStartRequest();
        frame_.clear();
        // The firmware restarts into the boot loader; so does a boot loader whose download
        // has begun (and perhaps failed) when it hears the start request again. The rest
        // of the requests of one start reaches the boot loader, which lets frames pass.
        if (!start || (inSession && !session_.imageBegun())) continue;
        entered_ = true;
        append(session_.enter(faults_));
    }
    return plan;
}

bool ControllerBootDevice::isStartRequest() const {
    // The frame needs the address byte plus a four-character checksum, and the address must be
    // 0x80 | id; id 5, for example, needs 0x85.
    if (frame_.size() < 1 + kChecksumLength || frame_.front() != (0x80 | id_)) return false;
    const std::span<const std::uint8_t> body(frame_.data(), frame_.size() - kChecksumLength);
    const std::string checksum(frame_.end() - kChecksumLength, frame_.end());
    // The checksum covers the address byte and the text, and is compared as checksumText of the
    // CRC.
    if (checksumText(crc16Xmodem(body)) != checksum) return false;
    const std::string_view text(reinterpret_cast<const char*>(body.data()) + 1, body.size() - 1);
    // The numeric form must be exactly "1261", while the letter form only has to start with "B01".
    return text == "1261" || text.starts_with("B01");
}

const DeviceType& controllerBootDeviceType() {
    // Built once on the first call and returned by reference afterwards.
    static const DeviceType type{
        "bootloader", "bootloader:ID[:random=SEED[/PERCENT]]",
        "      The controller's boot loader: entered when the start request (1261 or B01) to\n"
        "      ID (0 to 63) is heard; greets \"Listening...\", answers every line with '.',\n"
        "      greets again after the first image and says \"Program Entry\" after the second\n"
        "      (an image ends with its end record, :00000001FF or S7/S8/S9). The start\n"
        "      request enters it afresh once a download has begun, ended or failed. A line\n"
        "      that comes before the answer to the one before has gone out is counted as a\n"
        "      protocol violation (said at the end). Put a controller of the same ID beside\n"
        "      it for the answers of the running firmware.\n"
        "    Option:\n"
        "      random=SEED[/PERCENT]\n"
        "                         for PERCENT in 100 of its answers (default 20) one fault\n"
        "                         drawn at random: the answer in pieces of 1 to 16 bytes 1 ms\n"
        "                         apart, noise before it, or no answer to a line (the\n"
        "                         greetings and \"Program Entry\" always come); the same SEED\n"
        "                         (0 to 999999999) and lines give the same faults.\n",
        readControllerBootDevice};
    return type;
}

}  // namespace sim
