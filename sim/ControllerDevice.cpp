/*
 * Turns bytes heard on the line into a plan of timed transmissions. The assembler cuts complete
 * request bodies out of the stream, and answer drops those not meant for this controller.
 * FaultStrikes then picks the configured faults that hit the request, and ControllerModel carries
 * it out unless a status fault refuses it. The reply text is framed, may get noise in front, and
 * is split into timed pieces appended to the plan.
 */
#include "sim/ControllerDevice.h"

#include <algorithm>
#include <utility>

#include "sim/FrameCodec.h"

namespace sim {

ControllerDevice::ControllerDevice(ControllerConfig config) : config_(std::move(config)), model_(config_) {}

RequestForm ControllerDevice::form() const {
    return config_.kind == ControllerKind::Jostra ? RequestForm::Letter : RequestForm::Numeric;
}

TransmissionPlan ControllerDevice::hear(std::span<const std::uint8_t> bytes) {
    TransmissionPlan plan;
    // Several requests can complete in one call; each appends its own pieces in order.
    for (const auto& body : assembler_.feed(bytes)) {
        answer(body, plan);
    }
    return plan;
}

void ControllerDevice::answer(std::span<const std::uint8_t> body, TransmissionPlan& plan) {
    if (body[0] != config_.addressByte()) {
        return;
    }
    const auto request = decodeRequest(body);
    if (!request || request->form != form()) {
        return;
    }
    // The firmware has restarted into its boot loader: it hears the rest of one start's
    // requests no more; a request of another kind finds the (new) firmware running.
    const bool startsBootLoader = request->command == Command::StartBootLoader;
    // The flag is replaced before faults are drawn, so a start request that a fault silences still
    // counts for the next one.
    if (std::exchange(inBootLoader_, startsBootLoader) && startsBootLoader) {
        return;
    }
    const Faults& faults = config_.faults;
    const StrikingFaults striking = strikes_.next(faults, *request);
    if (striking.silent) {
        return;
    }

    const ControllerReply reply =
        striking.status ? ControllerReply{*striking.status, ""} : model_.execute(request->command, request->payload);

    std::vector<std::uint8_t> text{config_.addressByte()};
    text.insert(text.end(), request->header.begin(), request->header.end());
    text.insert(text.end(), reply.status.begin(), reply.status.end());
    text.insert(text.end(), reply.data.begin(), reply.data.end());
    std::vector<std::uint8_t> frame = encodeFrame(text, striking.badChecksum ? 0x0001 : 0x0000);
    if (striking.garbage) {
        frame.insert(frame.begin(), std::begin(kGarbageBytes), std::end(kGarbageBytes));
    }

    // With no chunk fault the whole frame is one piece; a 10-byte frame with chunk 4 becomes bytes
    // 0–3, 4–7 and 8–9.
    const std::size_t chunk = striking.chunkBytes != 0 ? striking.chunkBytes : frame.size();
    const std::chrono::milliseconds pause = striking.chunkPause;
    for (std::size_t at = 0; at < frame.size(); at += chunk) {
        const auto end = frame.begin() + static_cast<std::ptrdiff_t>(std::min(frame.size(), at + chunk));
        // Only the first piece waits the configured reply delay; later pieces wait the chunk
        // pause.
        plan.push_back({at == 0 ? faults.replyDelay : pause,
                        std::vector<std::uint8_t>(frame.begin() + static_cast<std::ptrdiff_t>(at), end)});
    }
}

}  // namespace sim
