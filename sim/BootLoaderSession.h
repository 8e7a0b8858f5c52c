#pragma once
// The dialogue of a two-stage boot loader (the controller's and the network board's),
// once entered: it greets "Listening...", takes the first image line by line, answering
// every line, greets again, takes the second image the same way, and reports "Program
// Entry" when the loaded program starts.
//
// A line ends at its LF or, without one, after 79 bytes (the tool sends longer lines in
// pieces of 79, each waiting for its answer): either way it is answered with one '.'. An
// image ends with its end record: an Intel HEX record of type 01 (":00000001FF") or an
// S-record S7, S8 or S9. Bytes with the top bit set start a request frame of the running
// firmware; the boot loader lets it pass up to its 0x00 terminator, unstored. What each
// image brought is kept byte for byte.
//
// Its answers go out through the device's faults: the answers to lines may be silent
// (the tool waits for them with a time-out), the greetings and "Program Entry" never
// (the tool waits for them as long as it takes).

#include <array>
#include <chrono>
#include <cstdint>
#include <span>
#include <vector>

#include "sim/AnswerFaults.h"
#include "sim/LineDevice.h"

namespace sim {

class BootLoaderSession {
public:
    // The greeting that opens the dialogue, after a pause for the restart into it.
    static TransmissionPlan greeting(AnswerFaults& faults);

    TransmissionPlan hear(std::span<const std::uint8_t> bytes, AnswerFaults& faults);

    // The bytes of image 1 or 2 as received (both empty before the greeting).
    const std::vector<std::uint8_t>& image(int number) const { return images_[number == 2 ? 1 : 0]; }
    // The loaded program has started ("Program Entry" sent).
    bool programStarted() const { return stage_ == Stage::ProgramRunning; }

    static constexpr std::size_t kPieceBytes = 79;
    // The pause before the first greeting (the restart into the boot loader), and before
    // the greeting after the first image and "Program Entry".
    static constexpr std::chrono::milliseconds kEnterPause{50};
    static constexpr std::chrono::milliseconds kGreetAgainPause{20};

private:
    enum class Stage { FirstImage, SecondImage, ProgramRunning };

    bool endsImage() const;

    Stage stage_ = Stage::FirstImage;
    bool inFrame_ = false;
    std::size_t pieceBytes_ = 0;
    std::vector<std::uint8_t> line_;  // the current line so far, across its pieces
    std::array<std::vector<std::uint8_t>, 2> images_;
};

}  // namespace sim
