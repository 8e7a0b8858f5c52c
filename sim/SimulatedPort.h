#pragma once
// Built-in simulated devices behind a port name, so the tool can be pointed at a
// simulated jukebox without a pseudo-terminal: "sim:" followed by device descriptions
// joined with '+' (each as jukebox-sim takes them), and optionally "paced": bytes then
// take their time on the wire at the speed and framing the tool set (1.0417 ms a byte
// at 9600 8N1, each direction its own wire) and every device answers after its
// turnaround (kPacedTurnaround unless its description says). "sim:" alone is the
// demonstration line, "sim:paced" the same paced, as the run command uses it.
//
//   sim:controller:63:irlend+controller:3:halvex+paced

#include <memory>
#include <string>

#include "platform/comm/OpenResult.h"

namespace sim {

// The demonstration line: the default device of the tool (Pavona, id 63, a Tessiva-model
// Irlend controller) plus a Halvex at id 3, whose self test reports a fault, and a Jostra
// at id 12: a controller of each model family; and the boot devices of the three downloads
// (the boot loader of the controller at 63, the network board and the PV monitor).
inline constexpr const char* kDemoLine =
    "controller:63:irlend+controller:3:halvex:selftest=3+controller:12:jostra+bootloader:63+netboard+pvmonitor";

// Opens the devices described by `description` (the part after "sim:").
platform::comm::OpenResult openSimulatedPort(const std::string& description);

// Registers the "sim" scheme with the comm-port layer.
void registerSimScheme();

}  // namespace sim
