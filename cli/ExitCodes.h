#pragma once
// The exit status of zolvane-cli, as scripts test it.

namespace cli {

inline constexpr int kExitOk = 0;
// An error box was shown, or the function could not run to its end.
inline constexpr int kExitFailure = 1;
// The command line cannot be used.
inline constexpr int kExitUsage = 2;
// detect: the scan completed and no controller answered.
inline constexpr int kExitNothingFound = 3;
// Ended by Ctrl+C (SIGINT) or SIGTERM, after reporting what was done so far.
inline constexpr int kExitInterrupted = 130;

}  // namespace cli
