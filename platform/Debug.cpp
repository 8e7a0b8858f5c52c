/*
 * Keeps one process-wide sink, guarded by a mutex, that every trace text passes through.
 * debugTrace adds the text to the capture list while a DebugCapture is active, and writes it to
 * stderr when the environment switch allows. debugTraceF formats into a fixed buffer and passes
 * the result to debugTrace. DebugCapture's constructor and destructor turn capturing on and off
 * and empty the list, so texts from before or after a capture are never kept.
 */
#include "Debug.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace platform {
namespace {

struct Sink {
    std::mutex mutex;
    bool capturing = false;
    std::vector<std::string> captured;
    // Read once, when the sink is first built; a value of "0" or an empty value keeps stderr
    // output off.
    bool toStderr = [] {
        const char* v = std::getenv("ZOLVANE_TRACE");
        return v != nullptr && *v != '\0' && std::string_view(v) != "0";
    }();
};

// A function-local static, so the sink is built on first use whatever the order of static
// initialisation.
Sink& sink() {
    static Sink s;
    return s;
}

}  // namespace

void debugTrace(std::string_view text) {
    Sink& s = sink();
    std::lock_guard lock(s.mutex);
    if (s.capturing) s.captured.emplace_back(text);
    if (s.toStderr) {
        std::fwrite(text.data(), 1, text.size(), stderr);
    }
}

void debugTraceF(const char* format, ...) {
    char buffer[1024];
    va_list args;
    va_start(args, format);
    // vsnprintf returns the length the whole text would have had; a longer text is cut to the 1023
    // characters the buffer holds, e.g. n = 1500 sends 1023.
    const int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    if (n < 0) return;
    debugTrace(std::string_view(buffer, std::min<std::size_t>(static_cast<std::size_t>(n), sizeof buffer - 1)));
}

DebugCapture::DebugCapture() {
    std::lock_guard lock(sink().mutex);
    sink().capturing = true;
    sink().captured.clear();
}

DebugCapture::~DebugCapture() {
    std::lock_guard lock(sink().mutex);
    sink().capturing = false;
    sink().captured.clear();
}

std::vector<std::string> DebugCapture::lines() const {
    std::lock_guard lock(sink().mutex);
    return sink().captured;
}

bool DebugCapture::contains(std::string_view part) const {
    std::lock_guard lock(sink().mutex);
    return std::any_of(sink().captured.begin(), sink().captured.end(),
                       [&](const std::string& line) { return line.find(part) != std::string::npos; });
}

void DebugCapture::clear() {
    std::lock_guard lock(sink().mutex);
    sink().captured.clear();
}

}  // namespace platform
