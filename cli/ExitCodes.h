#pragma once
// The exit status of zolvane-cli, as scripts test it. `--help` and the README list the
// same table.

namespace cli {

inline constexpr int kExitOk = 0;
// The function failed: an error box was shown, or it could not run to its end.
inline constexpr int kExitFailure = 1;
// The command line cannot be used.
inline constexpr int kExitUsage = 2;
// Nothing found: detect found no controller, ports found no serial port.
inline constexpr int kExitNothingFound = 3;
// A question was answered No (without --yes): nothing was changed.
inline constexpr int kExitDeclined = 4;
// The port is unavailable: missing, in use, no permission, or gone during the run.
inline constexpr int kExitPortUnavailable = 5;
// The device did not answer.
inline constexpr int kExitNoAnswer = 6;
// Ended by Ctrl+C (SIGINT) or SIGTERM, after reporting what was done so far.
inline constexpr int kExitInterrupted = 130;

// The table as --help shows it.
inline constexpr const char* kExitStatusHelp =
    "Exit status:\n"
    "  0    done\n"
    "  1    the function failed (an error was reported)\n"
    "  2    the command line cannot be used\n"
    "  3    nothing found (detect: no controller answered; ports: no serial port)\n"
    "  4    declined: a question was answered No (run with --yes to confirm)\n"
    "  5    the port is unavailable: missing, in use, no permission, or gone\n"
    "  6    the device did not answer\n"
    "  130  interrupted (Ctrl+C or SIGTERM); what was found or done before is printed\n";

}  // namespace cli
