#pragma once
// The settings a run of zolvane-cli overrides: --port, --device and --model. They go into
// the profile as overrides for this run only, so the function windows read them where they
// always read their settings, and the technician's profile file never sees them.

#include <optional>
#include <string>

#include "CommandLine.h"
#include "platform/Result.h"

namespace platform {
class Profile;
}

namespace cli {

struct RunSettings {
    std::optional<int> comNumber;         // --port COM1 .. COM4, or 1 for a path
    std::optional<std::string> portName;  // --port PATH: what COM1 leads to
    std::optional<std::string> device;    // "Pavona" or "ID n"
    std::optional<std::string> model;     // "Tessiva", "Varnis" or "Pellora"
};

// The settings, or why a value cannot be used.
platform::Result<RunSettings> parseRunSettings(const CommandLine& line);

// Puts the settings into `profile` as overrides. The section and value names come from
// the language module, so it must be loaded.
void applyRunSettings(const RunSettings& settings, platform::Profile& profile);

}  // namespace cli
