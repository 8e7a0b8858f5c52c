// The command line of jukebox-sim, its arguments cut at zero bytes.
// Property: devices are made only from a line that names at least one, unless --help or
// --version was asked for.

#include "FuzzInput.h"
#include "sim/SimCommandLine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::FuzzInput input(data, size);
    const auto args = input.texts();
    const auto line = sim::parseSimCommandLine(args);
    if (line && !line.value().help && !line.value().version) fuzz::require(!line.value().devices.empty());
    return 0;
}
