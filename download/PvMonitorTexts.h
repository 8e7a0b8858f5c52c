#pragma once
// The texts by which the PV module's boot monitor marks the stages of a download, as the
// profile's PV section sets them; each has its default when the profile names none (or
// no application object is there to ask).

#include <string>

namespace download {

enum class PvText {
    Start,           // the monitor's start: the byte 0x80
    Mode,            // after the first Ctrl-Z: "Mode! ***"
    Prompt,          // after the second Ctrl-Z: "PV>"
    HexAddress,      // receive mode: "HEX ADDR=0000"
    ChecksumPassed,  // the image was taken: "Checksum test PASSED."
};

// The text as the profile sets it now.
std::string pvMonitorText(PvText text);

}  // namespace download
