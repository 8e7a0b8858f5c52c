#pragma once
// The FRAM access: an invisible function window that runs one of three dialogues with the
// controller and ends by itself.
//   save:   asks for the FRAM size, reads the whole FRAM in one reply and stores it in a
//           file the technician chooses (written whole or not at all);
//   load:   reads an image file of 512 or 2048 bytes, checks it against the controller's
//           FRAM size and writes it in blocks of eight bytes;
//   marker: after a confirmation writes the service marker byte into the FRAM and sends
//           command 1260.
// Save and load show their progress in the transfer progress dialog, whose Cancel stops
// a save. Each outcome is told in a box; a failed request offers Retry, which repeats
// exactly that request.

#include <cstdint>
#include <string>
#include <vector>

#include "CTransProg.h"
#include "FunctionWindow.h"
#include "LineEvents.h"
#include "platform/Shell.h"
#include "protocol/ControllerRequests.h"

class CFRAMAccess : public functions::FunctionWindow, public functions::LineEvents {
public:
    enum class Mode { Save = 0, Load = 1, Marker = 2 };

    explicit CFRAMAccess(Mode mode);
    ~CFRAMAccess() override;

protected:
    bool onStart() override;
    void postNcDestroy() override;
    platform::LResult onMessage(std::uint32_t message, platform::WParam wParam, platform::LParam lParam) override;

private:
    // The request last sent, or the end of the dialogue.
    enum class Step { SizeQuerySent, ReadSent, BlockSent, MarkerSent, Command1260Sent, Finished };

    void onLineFrame(std::vector<std::uint8_t> reply) override;
    void onLineError(protocol::LineError error, std::vector<std::uint8_t> reply) override;
    void onLineProgress(std::size_t received) override;

    protocol::Request requestFor(Step step) const;
    // Moves to `step` and sends its request.
    void enter(Step step);

    void startSave();
    void startLoad();
    void startMarker();
    // Reads the size code of the size reply; false (the technician told) for an unknown code.
    bool takeFramSize();
    void saveReadImage();
    // Sends the next block of the image; false when every block is written.
    bool writeNextBlock();
    void loadFinished();
    void markerFinished();

    bool loadImageFile();

    void showProgress();
    void hideProgress();
    // Cancel in the progress dialog of a save: the function ends, nothing is written.
    void cancelSave();
    void reportProgress(std::uint32_t count);
    // Shows the outcome and ends the function.
    void finish(unsigned textId, unsigned captionId, platform::MessageIcon icon);
    void finish(const std::string& text, unsigned captionId, platform::MessageIcon icon);
    // Both modem control lines low: the controller leaves its service state.
    void dropModemLines();

    Mode m_nMode;
    std::uint16_t m_nFramSize = 0;
    std::vector<std::uint8_t> m_FramImage;
    int m_nBlockOffset = 0;  // FRAM address of the next block to write
    int m_nSentBlock = 0;    // FRAM address of the block whose write is under way
    Step m_step = Step::Finished;
    std::vector<std::uint8_t> m_reply;
    CTransProg m_progress;
};
