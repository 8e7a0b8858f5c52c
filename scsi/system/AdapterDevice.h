#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

namespace quillet {

// An open SCSI port device. Destroying it closes the device.
class AdapterDevice {
public:
    virtual ~AdapterDevice() = default;

    // Sends one device control. Input and output may be the same buffer, as the
    // pass-through request is. Returns the number of bytes written to the output, or
    // nothing when the driver rejects the request.
    virtual std::optional<std::uint32_t> control(std::uint32_t code, const void* input, std::size_t inputSize,
                                                 void* output, std::size_t outputSize) = 0;
};

}  // namespace quillet
