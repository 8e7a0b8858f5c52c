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
#include <filesystem>
#include <string>
#include <optional>
#include <vector>

#include "CTransProg.h"
#include "FunctionWindow.h"

class CFRAMAccess : public functions::FunctionWindow {
public:
    enum class Mode { Save = 0, Load = 1, Marker = 2 };

    explicit CFRAMAccess(Mode mode);
    ~CFRAMAccess() override;

protected:
    bool onStart() override;
    void onDestroy() override;
    void postNcDestroy() override;

private:
    // The request last sent, or the end of the dialogue.
    enum class Step {
        SizeQuerySent,
        ReadSent,
        BackupReadSent,
        BlockSent,
        VerifyReadSent,
        MarkerSent,
        Command1260Sent,
        Finished
    };

    void onLineFrame(std::vector<std::uint8_t> reply) override;
    void onLineError(protocol::LineError error, std::vector<std::uint8_t> reply) override;
    void onLineProgress(std::size_t received) override;
    void retry() override;
    void finish(int result, const functions::Notice& notice) override;

    protocol::Request requestFor(Step step) const;
    // Moves to `step` and sends its request.
    void enter(Step step);

    void startSave();
    void startLoad();
    void startMarker();
    // Reads the size code of the size reply; false (the technician told) for an unknown code.
    bool takeFramSize(const std::vector<std::uint8_t>& reply);
    std::optional<std::vector<std::uint8_t>> wholeImage(const std::vector<std::uint8_t>& reply);
    void saveReadImage(const std::vector<std::uint8_t>& reply);
    // The load's steps after the size reply: the backup read, or the first block.
    void startWriting();
    void keepBackup(const std::vector<std::uint8_t>& reply);
    // Sends the next block of the image; false when every block is written.
    bool writeNextBlock();
    void afterLastBlock();
    void compareReadBack(const std::vector<std::uint8_t>& reply);
    void loadFinished();
    void markerFinished();

    bool loadImageFile();
    // Reads the whole FRAM (for the backup or the read-back), with its own time-out.
    void enterRead(Step step);

    // Cancel in the progress dialog.
    void cancelSave();
    void cancelLoad();
    // "The FRAM is partly written ..." with how to restore it.
    std::string partlyWrittenText() const;
    std::string restoreText() const;

    // Both modem control lines low: the controller leaves its service state.
    void dropModemLines();

    Mode m_nMode;
    std::uint16_t m_nFramSize = 0;
    std::vector<std::uint8_t> m_FramImage;
    std::filesystem::path m_imagePath;
    std::filesystem::path m_backupPath;  // the backup written, empty while there is none
    int m_nBlockOffset = 0;              // FRAM address of the next block to write
    int m_nSentBlock = 0;                // FRAM address of the block whose write is under way
    bool m_cancelAfterBlock = false;
    Step m_step = Step::Finished;
    CTransProg m_progress;
};
