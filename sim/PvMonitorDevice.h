#pragma once
// The PV module's boot monitor on the line. It starts when the tool raises DTR and drops
// RTS (as the PV line does when it opens; on a pseudo-terminal jukebox-sim's signal USR1
// stands for it) and announces itself with the start byte 0x80. Then:
//   Ctrl-Z            "Mode! ***" (not with the option nomode)
//   Ctrl-Z            the prompt "PV>"
//   "F" and LF        "HEX ADDR=0000": it now stores the stream
// It checks every Intel HEX record of the stream (a type it knows, 00 to 05, its length
// and checksum) and, at the
// end record (type 01), says "Checksum test PASSED." or, when any record was damaged or
// no record came, "Checksum test FAILED.", then the prompt again. While it stores the
// stream it holds the tool with XOFF after every N bytes and lets it go on with XON MS
// milliseconds later (xoff=N/MS, default 1024/20; xoff=0 never holds it).
//
// With random faults (random=SEED[/PERCENT]) its answers go wrong at random
// (AnswerFaults): its failure answer is "Checksum test FAILED." in place of the passed
// test; the start byte and the verdict never fail to come (the tool waits for them as long
// as it takes); XOFF and XON are never touched.
//
// Description: pvmonitor[:nomode][:xoff=N/MS][:random=SEED[/PERCENT]].

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sim/AnswerFaults.h"
#include "sim/DeviceFactory.h"
#include "sim/LineDevice.h"

namespace sim {

struct PvMonitorConfig {
    bool sayMode = true;
    unsigned xoffEvery = 1024;  // bytes stored between two XOFF; 0: never
    unsigned xoffMs = 20;       // how long each XOFF holds the tool
    std::optional<RandomFaults> random{};
};

class PvMonitorDevice final : public LineDevice {
public:
    explicit PvMonitorDevice(PvMonitorConfig config) : config_(config), faults_(config.random) {}

    TransmissionPlan hear(std::span<const std::uint8_t> bytes) override;
    TransmissionPlan linesChanged(const ToolLines& lines) override;

    // The image stream as stored, byte for byte.
    const std::vector<std::uint8_t>& stored() const { return stored_; }
    // How the last check ended: empty before the end record (a failure said in place of
    // a passed test by a fault shows in faults(), not here).
    const std::string& verdict() const { return verdict_; }
    const AnswerFaults& faults() const { return faults_; }

private:
    enum class Stage { Off, Started, ModeShown, Prompted, Storing };

    void storeByte(std::uint8_t byte, TransmissionPlan& plan);
    // An answer to what the tool sent, which it waits for with a time-out.
    void reply(TransmissionPlan& plan, std::string_view answer);
    bool recordIsGood() const;

    PvMonitorConfig config_;
    Stage stage_ = Stage::Off;
    std::string command_;
    std::string record_;  // the record being stored
    std::vector<std::uint8_t> stored_;
    unsigned sinceXoff_ = 0;
    unsigned records_ = 0;
    bool damaged_ = false;
    std::string verdict_;
    AnswerFaults faults_;
};

const DeviceType& pvMonitorDeviceType();

}  // namespace sim
