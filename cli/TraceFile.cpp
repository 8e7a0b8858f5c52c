/*
 * Trace lines go to a platform::FileReplacement begun by open(). write() appends under a mutex, so
 * any thread may call it, and finish() commits the replacement and returns any failure that was
 * kept.
 */
#include "TraceFile.h"

#include <cstdint>
#include <span>

namespace cli {

platform::Result<std::unique_ptr<TraceFile>> TraceFile::open(const std::filesystem::path& file) {
    auto replacement = platform::FileReplacement::begin(file);
    if (!replacement) return platform::failure(replacement.error());
    return std::unique_ptr<TraceFile>(new TraceFile(std::move(*replacement)));
}

void TraceFile::write(const std::string& line) {
    // The line end is added before the lock is taken, so the mutex is held only for the append.
    const std::string text = line + "\n";
    const std::lock_guard lock(mutex_);
    // A failure is kept by the replacement and told by finish().
    (void)replacement_.append(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

platform::Result<void> TraceFile::finish() {
    const std::lock_guard lock(mutex_);
    return replacement_.commit();
}

}  // namespace cli
