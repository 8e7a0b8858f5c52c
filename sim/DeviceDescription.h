#pragma once
// Reads the description of one simulated device as jukebox-sim takes it on its command
// line:
//
//   controller:ID:KIND[:OPTION]...
//
// ID 0 to 63, KIND irlend, halvex or jostra. Options:
//   fram=512|2048        FRAM size (default 512)
//   ident=TEXT           identification text, up to 16 characters, padded with blanks
//   gate=N               gate value 0 to 65535 (default 1)
//   selftest=N           self-test result code 0 to 9999 (default 0, passed)
//   delay=MS             pause before every reply
//   silent[=CMDS]        never answer
//   badcrc[=CMDS]        answer with a wrong checksum
//   garbage[=CMDS]       put noise bytes in front of the reply
//   status=NN[@CMDS]     refuse with status NN (two digits) instead of carrying out
//   chunk=N/MS[@CMDS]    send the reply in pieces of N bytes, MS milliseconds apart
// CMDS limits a fault to some commands: codes separated by commas, numeric (1011) or
// letter form (A03, @01, ! or probe). Without CMDS a fault hits every command.

#include <optional>
#include <string>
#include <string_view>

#include "sim/ControllerConfig.h"

namespace sim {

struct DeviceDescriptionResult {
    std::optional<ControllerConfig> config;
    std::string error;  // set when config is empty: what is wrong with the text
};

DeviceDescriptionResult parseDeviceDescription(std::string_view text);

}  // namespace sim
