#pragma once
// The device side of a pseudo-terminal as a comm port, so the simulated devices can be
// served to a tool that opens the terminal's slave path like a serial device.
//
// The port keeps one slave descriptor of its own open for its whole life: without it
// the master would see hang-up each time a tool closes the slave, and bytes written in
// between would be lost. That descriptor is also where raw mode is set, so a tool gets
// the bytes unchanged (no echo, no line editing, no CR/LF translation) even before it
// configures the terminal itself.
//
// A pseudo-terminal has no modem lines and no baud rate of its own: setDtr/setRts return
// false, configure accepts any settings and changes nothing; the tool's settings can be
// read (toolSettings). It shows nothing of the tool's
// lines either (farEndLines stays empty): the terminal refuses to carry DTR and RTS,
// and the tool's port does its XON/XOFF flow control itself, not in the terminal
// driver, so its terminal settings do not tell. Bytes pass unchanged both ways, XON
// and XOFF included, so a device still paces the tool with them.

#include <memory>
#include <string>

#include "platform/comm/CommPort.h"

namespace sim {

class PtyPort : public platform::comm::CommPort {
public:
    // The new terminal, or what failed with the system's reason.
    static platform::Result<std::unique_ptr<PtyPort>> open();

    ~PtyPort() override;

    // Path a tool opens, for example /dev/pts/7.
    const std::string& slavePath() const { return slavePath_; }
    // The speed and framing the tool set on the terminal (9600 8N1 until it sets any;
    // a speed without a name of its own counts as 9600). A pseudo-terminal keeps 8 data
    // bits without parity whatever the tool asks, so of the framing only the stop bits
    // show. The terminal passes bytes at once; PacedPort paces them by these.
    platform::comm::LineSettings toolSettings() const;

    platform::Result<void> configure(const platform::comm::LineSettings& settings) override;
    bool setDtr(bool on) override;
    bool setRts(bool on) override;
    platform::comm::WaitResult waitReceive(std::chrono::milliseconds bound) override;
    // The same to a point in time, to the system's timer precision (not whole milliseconds).
    platform::comm::WaitResult waitReceiveUntil(std::chrono::steady_clock::time_point deadline);
    void wake() override;
    std::size_t bytesWaiting() override;
    std::size_t read(std::span<std::uint8_t> out) override;
    std::size_t write(std::span<const std::uint8_t> data, std::chrono::milliseconds totalTimeout) override;
    using CommPort::write;
    void purge() override;
    std::uint32_t takeErrors() override;

private:
    PtyPort(int master, int heldSlave, int wakeEvent, std::string slavePath);

    int master_;
    int heldSlave_;
    int wakeEvent_;
    std::string slavePath_;
};

}  // namespace sim
