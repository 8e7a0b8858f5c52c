#pragma once
// A writer killed in the middle of replacing a file whole: for the tests that show a crash
// at any point leaves the old file or the new one.

#include <functional>

namespace platform::testing {

// Runs `write` in a child process that stops itself when its replace reaches `step` (see
// platform/FileReplace.h), then kills the child there. False when the child never got there.
bool killWriterAtStep(const char* step, const std::function<void()>& write);

}  // namespace platform::testing
