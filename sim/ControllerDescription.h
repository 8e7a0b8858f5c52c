#pragma once
// The description of a simulated controller, as jukebox-sim and the "sim:" port take it:
//
//   controller:ID:KIND[:OPTION]...
//
// ID 0 to 63, KIND irlend, halvex or jostra. Options:
//   fram=512|2048        FRAM size (default 512)
//   ident=TEXT           identification text, up to 16 characters, padded with blanks
//   gate=N               gate value 0 to 65535 (default 1)
//   selftest=N           self-test result code 0 to 9999 (default 0, passed)
//   delay=MS             pause before every reply
// Faults, each optionally followed by its targets:
//   silent[@CMDS]        never answer
//   badcrc[@CMDS]        answer with a wrong checksum
//   garbage[@CMDS]       put noise bytes in front of the reply
//   status=NN[@CMDS]     refuse with status NN (two digits) instead of carrying out
//   chunk=N/MS[@CMDS]    send the reply in pieces of N bytes, MS milliseconds apart
// CMDS limits a fault to some commands: codes separated by commas, numeric (1011) or
// letter form (A03, @01, ! or probe). Without CMDS a fault hits every command. silent,
// badcrc and garbage also take CMDS after '=' (silent=1011). Then any of:
//   #N                   only the Nth request the fault would otherwise hit (#1: the first)
//   #once                the same as #1: strikes once, then the controller behaves
//   #at=ADDR             only FRAM reads and writes (1280/C01, 1281/C02) whose block
//                        holds the FRAM address ADDR (decimal); with #N, the Nth of those
// For example silent@1011#2 (the second 1011 gets no answer), badcrc=1281#once,
// status=03@1281#at=16 (refuses the write of the block that holds address 16).
// And, for requests none of those strikes:
//   random=SEED[/PERCENT] one of the five faults, drawn per request from the seed, for
//                        PERCENT in 100 of the requests (default 20); see RandomFaults

#include <string_view>

#include "platform/Result.h"
#include "sim/ControllerConfig.h"
#include "sim/DeviceFactory.h"

namespace sim {

// Reads what follows "controller:" (ID:KIND[:OPTION]...).
platform::Result<ControllerConfig> readControllerFields(std::string_view fields);

// Reads a whole description, for tests that prepare a controller from the text a
// technician would give; the errors as makeDevice gives them.
platform::Result<ControllerConfig> parseControllerDescription(std::string_view description);

// The controller's entry in the device registry.
const DeviceType& controllerDeviceType();

}  // namespace sim
