#pragma once
// The file of --trace FILE: the trace's lines go to a replacement of the file that takes
// its place when the run ends (platform/FileReplace.h), so a device node, a FIFO or a
// folder is refused before the run starts and a disk that fills is reported, never a
// trace lost without a word. Lines may come from the lines' watch threads.

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>

#include "platform/FileReplace.h"
#include "platform/Result.h"

namespace cli {

class TraceFile {
public:
    // Why the file cannot take a trace, before anything runs.
    static platform::Result<std::unique_ptr<TraceFile>> open(const std::filesystem::path& file);

    void write(const std::string& line);
    // The trace replaces the file; why not, when a write failed on the way or now.
    platform::Result<void> finish();

private:
    explicit TraceFile(platform::FileReplacement replacement) : replacement_(std::move(replacement)) {}

    std::mutex mutex_;
    platform::FileReplacement replacement_;
};

}  // namespace cli
