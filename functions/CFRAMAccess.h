#pragma once
// The FRAM access: an invisible function window that runs one of three dialogues with the
// controller and ends by itself.
//   save:   asks for the FRAM size, reads the whole FRAM in one reply and stores it in a
//           file the technician chooses (written whole or not at all);
//   load:   reads an image file of 512 or 2048 bytes, checks it against the controller's
//           FRAM size, reads the FRAM as it is into a dated backup beside the image,
//           writes the image in blocks of eight bytes and reads the FRAM back to compare
//           (backup and read-back as the safety settings say, functions/SafetySettings.h);
//   marker: after a confirmation writes the service marker byte into the FRAM and sends
//           command 1260.
// Save and load show their progress in the transfer progress dialog, whose Cancel stops
// a save at once and a load between two blocks. Each outcome is told in a box; a failed
// request offers Retry, which repeats exactly that request. A load that ends part-way,
// however it ends, says that the FRAM is partly written and how to restore it.

#include <cstdint>
#include <optional>
#include <vector>

#include "FramLoad.h"
#include "FramProgress.h"
#include "FunctionWindow.h"

class CFRAMAccess : public functions::FunctionWindow {
public:
    enum class Mode { Save = 0, Load = 1, Marker = 2 };

    explicit CFRAMAccess(Mode mode) : FunctionWindow("CFRAMAccess"), m_nMode(mode) {}

protected:
    bool onStart() override;
    void onDestroy() override;

private:
    // The request last sent (the size query, a read of the whole FRAM, a block, the marker,
    // command 1260), or the end of the dialogue.
    enum class Step { SizeQuery, Read, BackupRead, Block, VerifyRead, Marker, Command1260, Finished };

    void onLineFrame(std::vector<std::uint8_t> reply) override;
    void onLineError(protocol::LineError error, std::vector<std::uint8_t> reply) override;
    void onLineProgress(std::size_t received) override;
    void retry() override;
    void finish(int result, const functions::Notice& notice) override;

    protocol::Request requestFor(Step step) const;
    // Moves to `step` and sends its request.
    void enter(Step step);
    // Reads the whole FRAM (for the backup or the read-back), with the read's time-out.
    void enterRead(Step step);

    void takeFramSize(const std::vector<std::uint8_t>& reply);
    // The whole FRAM from a read's reply; empty (the function ended saying so) for a short
    // or damaged reply, which is no image of the FRAM.
    std::optional<std::vector<std::uint8_t>> wholeImage(const std::vector<std::uint8_t>& reply);
    // The FRAM as it is, kept before the first block changes it; nothing is written without it.
    void keepBackup(const std::vector<std::uint8_t>& fram);
    // Sends the blocks from address 0 on, with the load's time-out.
    void writeBlocks();
    // After a block's reply: the next block, the read-back, or the end.
    void writeNextBlock();
    // Both modem control lines low (the controller leaves its service state), then the end.
    void finishDone(const functions::Outcome& outcome);

    Mode m_nMode;
    std::uint16_t m_nFramSize = 0;
    functions::FramLoad m_load;
    functions::FramProgress m_progress;
    Step m_step = Step::Finished;
};
