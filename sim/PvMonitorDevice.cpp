/*
 * Parses the pvmonitor option text into a PvMonitorConfig and runs the boot monitor as a per-byte
 * state machine. linesChanged restarts it. hear moves it from Started through ModeShown to
 * Prompted on Ctrl-Z bytes, and the command F switches it to Storing. There storeByte keeps the
 * stream, assembles Intel HEX records and paces the tool with XOFF and XON. At the end record it
 * plans the verdict and returns to Prompted. Every answer except the XOFF and XON pair is added
 * through faults_.
 */
#include "sim/PvMonitorDevice.h"

#include "platform/comm/CommPort.h"
#include "sim/FixedText.h"

namespace sim {

namespace {

using namespace std::chrono_literals;

constexpr std::uint8_t kStartByte = 0x80;
constexpr std::uint8_t kCtrlZ = 0x1A;
constexpr std::string_view kPassed = "Checksum test PASSED.";
constexpr std::string_view kFailed = "Checksum test FAILED.";

std::vector<std::uint8_t> text(std::string_view s) { return {s.begin(), s.end()}; }

DeviceResult readPvMonitorDevice(std::string_view fields) {
    PvMonitorConfig config;
    // Options are separated by colons and read left to right, so a later option of the same kind
    // overrides an earlier one; an empty text keeps every default.
    while (!fields.empty()) {
        const auto colon = fields.find(':');
        const std::string_view option = fields.substr(0, colon);
        fields = colon == std::string_view::npos ? std::string_view() : fields.substr(colon + 1);
        if (option == "nomode") {
            config.sayMode = false;
        } else if (option.starts_with("xoff=")) {
            const std::string_view value = option.substr(5);
            const auto slash = value.find('/');
            const auto every = readDecimal(value.substr(0, slash));
            // Without a slash the hold time keeps its current value: xoff=512 gives 512 bytes and
            // 20 ms, while xoff=512/5 gives 5 ms. A hold over 60000 ms or an unreadable number is
            // refused.
            const auto ms = slash == std::string_view::npos ? std::optional<std::uint32_t>(config.xoffMs)
                                                            : readDecimal(value.substr(slash + 1));
            if (!every || !ms || *ms > 60000) return platform::failure("xoff takes N/MS (bytes, milliseconds)");
            config.xoffEvery = *every;
            config.xoffMs = *ms;
        } else if (option.starts_with("random")) {
            // Passes the text after the word random, its '=' included, on to readRandomFaults.
            auto random = readRandomFaults(option.substr(6));
            if (!random) return platform::failure(random.error());
            config.random = *random;
        } else {
            return platform::failure("unknown option '" + std::string(option) + "'");
        }
    }
    return std::unique_ptr<LineDevice>(std::make_unique<PvMonitorDevice>(config));
}

}  // namespace

TransmissionPlan PvMonitorDevice::linesChanged(const ToolLines& lines) {
    // Only DTR on with RTS off starts the monitor. Any other change of lines leaves the stage as
    // it is and sends nothing.
    if (!lines.dtr || lines.rts) return {};
    // The module restarts: the monitor announces itself once it has come up.
    stage_ = Stage::Started;
    command_.clear();
    TransmissionPlan plan;
    faults_.add(plan, {.bytes = {kStartByte}, .pauseBefore = 300ms});
    return plan;
}

void PvMonitorDevice::reply(TransmissionPlan& plan, std::string_view answer) {
    faults_.add(plan, {.bytes = text(answer), .mayBeSilent = true});
}

TransmissionPlan PvMonitorDevice::hear(std::span<const std::uint8_t> bytes) {
    TransmissionPlan plan;
    for (const std::uint8_t byte : bytes) {
        // Bytes are handled one at a time, so one chunk can cross several stages and add several
        // answers to the same plan. In Off every byte is ignored.
        switch (stage_) {
        case Stage::Off: break;
        case Stage::Started:
            if (byte != kCtrlZ) break;
            stage_ = Stage::ModeShown;
            // With nomode the first Ctrl-Z still moves to ModeShown, silently, so the second
            // Ctrl-Z always brings the prompt.
            if (config_.sayMode) reply(plan, "\r\nMode! ***\r\n");
            break;
        case Stage::ModeShown:
            if (byte != kCtrlZ) break;
            stage_ = Stage::Prompted;
            reply(plan, "\r\nPV>");
            break;
        case Stage::Prompted:
            if (byte == kCtrlZ) break;
            if (byte != '\n') {
                command_ += static_cast<char>(byte);
                break;
            }
            // A command ends at LF, and a CR before the LF is accepted, so both F LF and F CR LF
            // start storing. Anything else gets "?" and the prompt again.
            if (command_ == "F" || command_ == "F\r") {
                // Each F starts a fresh check: the stream, the record count, the damage flag, the
                // verdict and the XOFF count are all reset.
                stage_ = Stage::Storing;
                stored_.clear();
                record_.clear();
                records_ = 0;
                damaged_ = false;
                verdict_.clear();
                sinceXoff_ = 0;
                reply(plan, "HEX ADDR=0000\r\n");
            } else {
                reply(plan, "?\r\nPV>");
            }
            command_.clear();
            break;
        case Stage::Storing: storeByte(byte, plan); break;
        }
    }
    return plan;
}

void PvMonitorDevice::storeByte(std::uint8_t byte, TransmissionPlan& plan) {
    stored_.push_back(byte);
    // Every stored byte counts, CR and LF included. With xoffEvery 1024, the 1024th byte adds XOFF
    // at once and XON xoffMs later; both go straight into the plan, bypassing faults_.
    if (config_.xoffEvery != 0 && ++sinceXoff_ >= config_.xoffEvery) {
        sinceXoff_ = 0;
        plan.push_back({0ms, {platform::comm::kXoff}});
        plan.push_back({std::chrono::milliseconds(config_.xoffMs), {platform::comm::kXon}});
    }
    if (byte != '\n') {
        if (byte != '\r') record_ += static_cast<char>(byte);
        return;
    }
    if (record_.empty()) return;
    const bool good = recordIsGood();
    damaged_ = damaged_ || !good;
    ++records_;
    // Only a good record of type 01 ends the check. A damaged record that reads 01 is just counted
    // as damaged.
    const bool end = good && record_.substr(7, 2) == "01";
    record_.clear();
    if (!end) return;
    // The end record counts too, so records_ > 1 requires at least one record before it:
    // :00000001FF alone gives FAILED.
    verdict_ = !damaged_ && records_ > 1 ? kPassed : kFailed;
    stage_ = Stage::Prompted;
    const bool passed = verdict_ == kPassed;
    // Only a pass gets a failure alternative, the FAILED text; a failed verdict has none.
    faults_.add(plan,
                {.bytes = text("\r\n" + verdict_ + "\r\nPV>"),
                 .pauseBefore = 10ms,
                 .failure = passed ? text("\r\n" + std::string(kFailed) + "\r\nPV>") : std::vector<std::uint8_t>{}});
}

// ":" LL AAAA TT data... CC: a record type it knows (00 data, 01 end, 02 to 05 the
// segment and linear addresses), the length matches the data, and all bytes with the
// checksum add up to 0 modulo 256.
bool PvMonitorDevice::recordIsGood() const {
    // A colon followed by whole hex pairs gives an odd length, at least 11 for colon, length,
    // address, type and checksum.
    if (record_.size() < 11 || record_[0] != ':' || record_.size() % 2 != 1) return false;
    const auto type = readHex(std::string_view(record_).substr(7, 2));
    if (!type || *type > 0x05) return false;
    unsigned sum = 0;
    // Sums every pair after the colon, checksum included: :00000001FF gives
    // 0x00+0x00+0x00+0x01+0xFF = 0x100, whose low byte is 0.
    for (std::size_t i = 1; i < record_.size(); i += 2) {
        const auto value = readHex(std::string_view(record_).substr(i, 2));
        if (!value) return false;
        sum += *value;
    }
    const auto length = readHex(std::string_view(record_).substr(1, 2));
    // The length byte counts data bytes only, so a record with 2 data bytes has 11 + 4 = 15
    // characters.
    return length && record_.size() == 11 + 2 * *length && (sum & 0xFF) == 0;
}

const DeviceType& pvMonitorDeviceType() {
    static const DeviceType type{
        "pvmonitor", "pvmonitor[:nomode][:xoff=N/MS][:random=SEED[/PERCENT]]",
        "      The PV module's boot monitor: starts when the tool raises DTR and drops RTS\n"
        "      (on a pseudo-terminal: signal USR1 to jukebox-sim), sends the start byte 0x80,\n"
        "      answers Ctrl-Z with \"Mode! ***\", the next Ctrl-Z with \"PV>\" and \"F\" with\n"
        "      \"HEX ADDR=0000\", then stores the stream and checks every Intel HEX record (its\n"
        "      type 00 to 05, length and checksum): \"Checksum test PASSED.\" or \"Checksum\n"
        "      test FAILED.\" after the end record. Starts afresh each time the tool's lines\n"
        "      go that way (each USR1).\n"
        "    Options:\n"
        "      nomode             does not say \"Mode! ***\"\n"
        "      xoff=N/MS          XOFF after every N bytes stored, XON MS ms later\n"
        "                         (default 1024/20; xoff=0 never holds the tool)\n"
        "      random=SEED[/PERCENT]\n"
        "                         for PERCENT in 100 of its answers (default 20) one fault\n"
        "                         drawn at random: the answer in pieces of 1 to 16 bytes 1 ms\n"
        "                         apart, noise before it, \"Checksum test FAILED.\" in place of\n"
        "                         the passed test, or no answer to a Ctrl-Z or \"F\" (the start\n"
        "                         byte and the verdict always come; XOFF and XON are kept);\n"
        "                         the same SEED (0 to 999999999) and answers give the same\n"
        "                         faults.\n",
        readPvMonitorDevice};
    return type;
}

}  // namespace sim
