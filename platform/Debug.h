#pragma once
// Debug trace output. Silent by default; printed to stderr when ZOLVANE_TRACE is set to a
// non-empty value other than 0; captured by tests through DebugCapture.

#include <string>
#include <string_view>
#include <vector>

namespace platform {

void debugTrace(std::string_view text);
void debugTraceF(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Collects every trace text while it lives (one capture at a time).
class DebugCapture {
public:
    DebugCapture();
    ~DebugCapture();
    DebugCapture(const DebugCapture&) = delete;
    DebugCapture& operator=(const DebugCapture&) = delete;

    std::vector<std::string> lines() const;
    // True when some trace text contains `part`.
    bool contains(std::string_view part) const;
    void clear();
};

}  // namespace platform
