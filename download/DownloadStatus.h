#pragma once
// What a download window tells whoever drives it (the command line, tests) about its
// progress: the stage it has reached and the bytes of the image sent. The desktop program
// installs no listener; it shows the wait window and the progress dialog.

#include <cstdint>
#include <functional>

namespace download {

enum class DownloadPhase {
    WaitingForDevice,    // for the boot loader's greeting or the boot monitor's start
    PreparingDevice,     // steering the PV monitor into its receive mode
    SendingImage,        // an image file line by line
    WaitingForGreeting,  // the first image is sent; the boot loader greets again
    WaitingForEnd,       // the last image is sent; for the device's word that it took it
    Done,                // the device confirmed the end
};

struct DownloadReport {
    DownloadPhase phase = DownloadPhase::WaitingForDevice;
    int image = 0;           // 1 or 2 while an image goes out, else the last one sent
    std::int32_t sent = 0;   // bytes of the image read and sent
    std::int32_t total = 0;  // length of the image file
};

using DownloadListener = std::function<void(const DownloadReport&)>;

// Installs the listener (empty: none). User-interface thread, while no download runs.
void setDownloadListener(DownloadListener listener);
// Download windows call it at each stage and progress report; the PV download's progress
// comes from its send thread.
void reportDownload(const DownloadReport& report);

}  // namespace download
