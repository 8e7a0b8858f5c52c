#pragma once
// One end of a virtual wire (see VirtualWire.h). Besides the port operations, an end
// shows the peer's modem lines, takes injected line errors and can be unplugged.
// Thread-safe: one thread may wait and read while another writes.

#include <memory>

#include "CommPort.h"

namespace platform::comm {

namespace detail {
struct WireState;
struct WireSide;
}  // namespace detail

class VirtualWireEnd final : public CommPort {
public:
    VirtualWireEnd(std::shared_ptr<detail::WireState> wire, std::size_t side);
    // Destroying an end cuts the wire: the peer sees Gone.
    ~VirtualWireEnd() override;

    platform::Result<void> configure(const LineSettings& settings) override;
    bool setDtr(bool on) override;
    bool setRts(bool on) override;
    WaitResult waitReceive(std::chrono::milliseconds bound) override;
    void wake() override;
    std::size_t bytesWaiting() override;
    std::size_t read(std::span<std::uint8_t> out) override;
    std::size_t write(std::span<const std::uint8_t> data, std::chrono::milliseconds totalTimeout) override;
    using CommPort::write;
    void purge() override;
    std::uint32_t takeErrors() override;
    // The peer's DTR, RTS and XON/XOFF output flow control; from the first call on, a
    // change of them ends this end's waitReceive with Woken.
    FarEndLines farEndLines() override;

    // The peer's DTR and RTS outputs as this end's device would see them.
    bool peerDtr() const;
    bool peerRts() const;
    // Line errors the receiver of this end detected (LineErrorBits); takeErrors reports them.
    void injectLineErrors(std::uint32_t errors);
    // Pulls the plug: bytes under way are lost, both ends see Gone and writes fail.
    void unplug();
    // From now on both directions deliver at the line's speed, or at once (VirtualWireOptions::paced).
    void setPaced(bool paced);
    // When the last byte now on its way to this end will have arrived (now when none is).
    std::chrono::steady_clock::time_point arrivalsDoneAt() const;

private:
    // Sets this end's DTR or RTS output; a change is announced to the peer.
    bool setModemLine(bool detail::WireSide::*line, bool on);

    std::shared_ptr<detail::WireState> wire_;
    const std::size_t side_;
    const std::size_t peer_;
};

}  // namespace platform::comm
