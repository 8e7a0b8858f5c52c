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
//
// It takes one line at a time: a line (or piece) that begins before its answer to the one
// before, or its greeting, has gone out is a protocol violation of the tool (a boot loader
// busy writing its flash may lose it). The session counts them; what it received is kept
// all the same.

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
    // Starts the dialogue afresh (a restart into the boot loader): what the images brought
    // is dropped, the count of violations kept. Its greeting, after a pause for the restart.
    TransmissionPlan enter(AnswerFaults& faults);

    TransmissionPlan hear(std::span<const std::uint8_t> bytes, AnswerFaults& faults);
    // An answer or greeting of this session has gone out.
    void answerSent();

    // The bytes of image 1 or 2 as received (both empty before the greeting).
    const std::vector<std::uint8_t>& image(int number) const { return images_[number == 2 ? 1 : 0]; }
    // The loaded program has started ("Program Entry" sent).
    bool programStarted() const { return stage_ == Stage::ProgramRunning; }
    // Image bytes have come since the greeting: a download has begun (and may have failed).
    bool imageBegun() const { return stage_ != Stage::FirstImage || !images_[0].empty(); }
    unsigned violations() const { return violations_; }

    static constexpr std::size_t kPieceBytes = 79;
    // The pause before the first greeting (the restart into the boot loader), and before
    // the greeting after the first image and "Program Entry".
    static constexpr std::chrono::milliseconds kEnterPause{50};
    static constexpr std::chrono::milliseconds kGreetAgainPause{20};

private:
    enum class Stage { FirstImage, SecondImage, ProgramRunning };

    bool endsImage() const;
    void answer(TransmissionPlan& plan, AnswerFaults& faults, const Answer& answer);

    Stage stage_ = Stage::FirstImage;
    bool inFrame_ = false;
    std::size_t pieceBytes_ = 0;
    std::vector<std::uint8_t> line_;  // the current line so far, across its pieces
    std::array<std::vector<std::uint8_t>, 2> images_;
    unsigned owed_ = 0;  // answers planned and not gone out yet
    unsigned violations_ = 0;
};

}  // namespace sim
