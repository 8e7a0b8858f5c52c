/*
 * Parses the text description of a simulated controller, controller:ID:KIND[:OPTION]..., into a
 * ControllerConfig, and registers the device type with its help text. The fields are split at
 * every ':'. ID and KIND are read first, then OptionReader applies each option in order to the one
 * config it refers to. Finally, finish runs the checks that need all options, so those checks do
 * not depend on option order. Every problem comes back as a failure message carrying its reason.
 */
#include "sim/ControllerDescription.h"

#include <vector>

#include "sim/ControllerDevice.h"
#include "sim/FixedText.h"

namespace sim {

namespace {

using platform::failure;
using Problem = platform::Result<void>;

constexpr std::string_view kSynopsis = "controller:ID:KIND[:OPTION]...";

constexpr std::string_view kHelp = R"(      ID 0 to 63 (address byte 0x80 + ID; 63 is the Pavona address 0xBF).
      KIND irlend or halvex (numeric request form; kind codes 050500 and 070300)
           or jostra (letter request form).
    Options:
      fram=512|2048      FRAM size (default 512), reported as size code 0000 or 0001
      fram=0000|0001|0002
                         FRAM by the size code it reports (0001 and 0002: 2048 bytes)
      ident=TEXT         identification text, up to 16 characters
      gate=N             gate value 0 to 65535 (default 1)
      selftest=N         self-test result code 0 to 9999 (default 0, passed)
      trace=N            N entries (0 to 999) in the trace buffer (default a short
                         history of 9); trace=999 fills it as far as the tool counts
      delay=MS           pause before every reply
    Faults, each optionally followed by its targets:
      silent[@CMDS]      never answer
      badcrc[@CMDS]      answer with a wrong checksum
      garbage[@CMDS]     send noise bytes before the reply
      status=NN[@CMDS]   refuse with status NN (two digits) instead of carrying out
      chunk=N/MS[@CMDS]  send replies in pieces of N bytes, MS milliseconds apart
    CMDS limits a fault to some commands: codes separated by commas, numeric (1011) or
    letter form (A03, @01, ! or probe); silent, badcrc and garbage also take it after
    '=' (silent=1011). Then any of:
      #N                 only the Nth request the fault would otherwise hit
      #once              the same as #1: strikes once, then all is well again
      #at=ADDR           only FRAM reads and writes (1280/C01, 1281/C02) whose block
                         holds the FRAM address ADDR (decimal)
    For example silent@1011#2 (the second 1011 gets no answer), badcrc=1281#once,
    status=03@1281#at=16 (refuses the write of the block that holds address 16).
      random=SEED[/PERCENT]
                         for PERCENT in 100 of the requests (default 20) one fault
                         drawn at random: silent, badcrc, garbage, an error status
                         01 to 99, or pieces of 1 to 16 bytes 1 ms apart; the same
                         SEED (0 to 999999999) and requests give the same faults.
                         Requests that another fault strikes keep that one.
)";

// Always returns at least one part. Empty text gives one empty part, and "a::b" gives "a", "" and
// "b"; read() then rejects the empty one.
std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    for (;;) {
        const auto at = text.find(separator);
        parts.push_back(text.substr(0, at));
        if (at == std::string_view::npos) {
            return parts;
        }
        text.remove_prefix(at + 1);
    }
}

// The text before the first `separator` and, when there is one, the text after it.
std::pair<std::string_view, std::optional<std::string_view>> cutAt(std::string_view text, char separator) {
    const auto at = text.find(separator);
    if (at == std::string_view::npos) {
        return {text, std::nullopt};
    }
    return {text.substr(0, at), text.substr(at + 1)};
}

// The bound is inclusive: readNumber("63", 63) gives 63, while "64" gives nothing.
std::optional<std::uint32_t> readNumber(std::string_view text, std::uint32_t max) {
    const auto value = readDecimal(text);
    if (!value || *value > max) {
        return std::nullopt;
    }
    return value;
}

bool isFramAccess(Command command) { return command == Command::ReadFram || command == Command::WriteFram; }

// Reads the option parts into the configuration.
class OptionReader {
public:
    explicit OptionReader(ControllerConfig& config) : config_(config) {}

    Problem read(std::string_view option) {
        if (option.empty()) {
            return failure("empty option (two colons in a row or one at the end)");
        }
        // The name ends at the first '=', '@' or '#'. So "silent@1011#2" gives name "silent" and
        // rest "@1011#2", while any other name falls through to readSetting with the whole option.
        const std::string_view name = option.substr(0, option.find_first_of("=@#"));
        const std::string_view rest = option.substr(name.size());
        Faults& faults = config_.faults;
        if (name == "silent" || name == "badcrc" || name == "garbage") {
            auto& fault = name == "silent" ? faults.silent : name == "badcrc" ? faults.badChecksum : faults.garbage;
            // emplace resets any earlier filter for this fault, so a repeated fault option
            // replaces the first one.
            fault.emplace();
            return readPlainFault(rest, *fault);
        }
        if (name == "status") {
            return readStatus(rest);
        }
        if (name == "chunk") {
            return readChunk(rest);
        }
        if (name == "random") {
            return readRandom(rest);
        }
        return readSetting(option);
    }

    // The checks that need every option read: the fault addresses against the FRAM size.
    Problem finish() const {
        // Entries of filters() may be null and are skipped. This check runs here because fram= may
        // come after the fault: #at=600 fails with the default 512 bytes but passes with
        // fram=2048.
        for (const CommandFilter* filter : config_.faults.filters()) {
            if (filter != nullptr && filter->framAddress && *filter->framAddress >= config_.framSize) {
                return failure("#at=" + std::to_string(*filter->framAddress) + " lies outside the FRAM of " +
                               std::to_string(config_.framSize) + " bytes");
            }
        }
        return {};
    }

private:
    // NAME=VALUE; the value is taken whole, so an identification may hold '@' or '#'.
    Problem readSetting(std::string_view option) {
        const auto [name, given] = cutAt(option, '=');
        // Any name outside this list fails here, including every option whose first word is
        // unknown.
        if (name != "fram" && name != "ident" && name != "gate" && name != "selftest" && name != "delay" &&
            name != "trace") {
            return failure("unknown option '" + std::string(name) + "'");
        }
        if (!given) {
            return failure("option '" + std::string(name) + "' needs a value");
        }
        const std::string_view value = *given;
        if (name == "fram") {
            // "0001" leaves framSizeCode unset, so the default code for 2048 bytes applies; only
            // "0002" needs an explicit code.
            if (value == "512" || value == "0000") {
                config_.framSize = 512;
            } else if (value == "2048" || value == "0001" || value == "0002") {
                config_.framSize = 2048;
                if (value == "0002") {
                    config_.framSizeCode = 2;
                }
            } else {
                return failure("fram must be 512 or 2048, or a size code 0000, 0001 or 0002");
            }
        } else if (name == "ident") {
            if (value.empty() || value.size() > 16) {
                return failure("ident must have 1 to 16 characters");
            }
            for (char c : value) {
                if (c < 0x20 || c > 0x7E) {
                    return failure("ident must be printable text");
                }
            }
            // Padded with spaces to exactly 16 characters, so "ABC" becomes "ABC" followed by 13
            // spaces.
            config_.identification = std::string(value) + std::string(16 - value.size(), ' ');
        } else if (name == "gate") {
            const auto gate = readNumber(value, 0xFFFF);
            if (!gate) {
                return failure("gate must be a number from 0 to 65535");
            }
            config_.gateValue = static_cast<std::uint16_t>(*gate);
        } else if (name == "selftest") {
            const auto result = readNumber(value, 9999);
            if (!result) {
                return failure("selftest must be a number from 0 to 9999");
            }
            config_.selfTestResult = static_cast<std::uint16_t>(*result);
        } else if (name == "trace") {
            const auto entries = readNumber(value, 999);
            if (!entries) {
                return failure("trace must be a number of entries from 0 to 999");
            }
            config_.traceEntries = *entries;
        } else {
            // The last branch is delay, the only name left after the check above.
            const auto ms = readNumber(value, 600000);
            if (!ms) {
                return failure("delay must be a number of milliseconds (at most 600000)");
            }
            config_.faults.replyDelay = std::chrono::milliseconds(*ms);
        }
        return {};
    }

    // silent, badcrc, garbage: [=CMDS | @CMDS][#TARGET]...
    Problem readPlainFault(std::string_view rest, CommandFilter& filter) const {
        // commands keeps its leading '=' or '@', which substr(1) drops: "=1011#once" gives command
        // "1011" and target "once". An empty rest, or one starting with '#', leaves filter.only
        // untouched.
        const auto [commands, targets] = cutAt(rest, '#');
        if (!commands.empty()) {
            if (auto read = readCommands(commands.substr(1), filter); !read) {
                return read;
            }
        }
        return readTargets(targets, filter);
    }

    // status=NN[@CMDS][#TARGET]...
    Problem readStatus(std::string_view rest) {
        StatusFault fault;
        std::string_view value;
        if (auto read = readValueAndTargets("status", rest, value, fault.filter); !read) {
            return read;
        }
        // The value must be exactly two characters that readDecimal accepts, such as "07"; the
        // text is kept as written, leading zero included.
        if (value.size() != 2 || !readDecimal(value)) {
            return failure("status must be two decimal digits, for example status=07");
        }
        fault.status = std::string(value);
        config_.faults.status = fault;
        return {};
    }

    // chunk=N/MS[@CMDS][#TARGET]...
    Problem readChunk(std::string_view rest) {
        ChunkFault fault;
        std::string_view value;
        if (auto read = readValueAndTargets("chunk", rest, value, fault.filter); !read) {
            return read;
        }
        // Exactly one '/' is allowed. "8/20" gives 8-byte pieces 20 ms apart, while "8" or
        // "8/20/1" fails. A piece size of zero fails, but a pause of zero does not.
        const auto parts = split(value, '/');
        const auto bytes = parts.size() == 2 ? readNumber(parts[0], 65535) : std::nullopt;
        const auto pause = parts.size() == 2 ? readNumber(parts[1], 60000) : std::nullopt;
        if (!bytes || *bytes == 0 || !pause) {
            return failure("chunk must be BYTES/MILLISECONDS, for example chunk=8/20");
        }
        fault.chunkBytes = *bytes;
        fault.pause = std::chrono::milliseconds(*pause);
        config_.faults.chunks = fault;
        return {};
    }

    // random=SEED[/PERCENT]
    Problem readRandom(std::string_view rest) {
        auto random = readRandomFaults(rest);
        if (!random) return failure(random.error());
        config_.faults.random = *random;
        return {};
    }

    // =VALUE[@CMDS][#TARGET]...: the first '@' ends the value, so letter-form keys such
    // as @01 still work in CMDS.
    Problem readValueAndTargets(std::string_view name, std::string_view rest, std::string_view& value,
                                CommandFilter& filter) const {
        if (!rest.starts_with('=')) {
            return failure("option '" + std::string(name) + "' needs a value");
        }
        // Targets are cut off first, then the value is cut at the first '@'. "=03@1281#at=16"
        // gives value "03", commands "1281" and target "at=16", and "=03@@01" gives commands
        // "@01".
        const auto [valueAndCommands, targets] = cutAt(rest.substr(1), '#');
        const auto [valueText, commands] = cutAt(valueAndCommands, '@');
        value = valueText;
        if (commands) {
            if (auto read = readCommands(*commands, filter); !read) {
                return read;
            }
        }
        return readTargets(targets, filter);
    }

    Problem readCommands(std::string_view list, CommandFilter& filter) const {
        if (list.empty()) {
            return failure("no command after '=' or '@' (CMDS names one or more, for example 1011,1020)");
        }
        // Keys are checked against the form this kind speaks. A jostra controller rejects 1011,
        // since Identify has no letter form, and an irlend or halvex controller rejects '!'.
        const RequestForm form = config_.kind == ControllerKind::Jostra ? RequestForm::Letter : RequestForm::Numeric;
        for (std::string_view key : split(list, ',')) {
            const auto command = parseCommandKey(key);
            if (!command) {
                return failure("unknown command '" + std::string(key) + "'");
            }
            if (!hasForm(*command, form)) {
                return failure("a " + std::string(controllerKindName(config_.kind)) + " controller has no command '" +
                               std::string(key) + "'");
            }
            filter.only.insert(*command);
        }
        return {};
    }

    // The targets after the first '#', themselves separated by '#'; none when there is no '#'.
    Problem readTargets(std::optional<std::string_view> targets, CommandFilter& filter) const {
        if (!targets) {
            return {};
        }
        for (std::string_view target : split(*targets, '#')) {
            if (target.starts_with("at=")) {
                const auto address = readNumber(target.substr(3), 9999);
                if (!address) {
                    return failure("#at= needs a FRAM address from 0 to 9999, for example #at=16");
                }
                if (filter.framAddress) {
                    return failure("a fault takes one #at=ADDR at most");
                }
                filter.framAddress = *address;
                continue;
            }
            // "once" stands for 1; otherwise the value must be 1 to 65535, and zero or text that
            // is not a number is rejected below.
            const auto nth = target == "once" ? std::optional<std::uint32_t>(1) : readNumber(target, 65535);
            if (!nth || *nth == 0) {
                return failure("'#" + std::string(target) +
                               "' must be #N (N from 1 to 65535), #once or #at=ADDR, for example silent@1011#2");
            }
            if (filter.nth) {
                return failure("a fault takes one #N or #once at most");
            }
            filter.nth = *nth;
        }
        // An #at= with no command list passes this loop. One whose list names anything besides
        // ReadFram or WriteFram fails.
        if (filter.framAddress) {
            for (Command command : filter.only) {
                if (!isFramAccess(command)) {
                    return failure("#at=ADDR hits only FRAM reads and writes, not '" + commandName(command) + "'");
                }
            }
        }
        return {};
    }

    ControllerConfig& config_;
};

// This is the reader held by the DeviceType. A good config becomes a ControllerDevice owned
// through a LineDevice pointer.
DeviceResult readControllerDevice(std::string_view fields) {
    auto config = readControllerFields(fields);
    if (!config) {
        return failure(config.error());
    }
    return std::unique_ptr<LineDevice>(std::make_unique<ControllerDevice>(std::move(*config)));
}

}  // namespace

platform::Result<ControllerConfig> readControllerFields(std::string_view fields) {
    const auto parts = split(fields, ':');
    // ID and KIND are both required: "5" alone fails, while "5:jostra" passes with no options.
    if (parts.size() < 2) {
        return failure("expected controller:ID:KIND");
    }
    const auto id = readNumber(parts[0], 63);
    if (!id) {
        return failure("ID must be a number from 0 to 63");
    }
    const auto kind = parseControllerKind(parts[1]);
    if (!kind) {
        return failure("KIND must be irlend, halvex or jostra");
    }
    ControllerConfig config;
    config.id = *id;
    config.kind = *kind;
    OptionReader reader(config);
    // Options apply left to right onto the same config, so a later value of the same setting
    // replaces an earlier one.
    for (std::size_t i = 2; i < parts.size(); ++i) {
        if (auto read = reader.read(parts[i]); !read) {
            return failure(read.error());
        }
    }
    if (auto checked = reader.finish(); !checked) {
        return failure(checked.error());
    }
    return config;
}

platform::Result<ControllerConfig> parseControllerDescription(std::string_view description) {
    // Without ':', fields is empty and value_or passes "", which readControllerFields rejects as
    // missing ID and KIND.
    const auto [type, fields] = cutAt(description, ':');
    if (type != controllerDeviceType().name) {
        return failure(descriptionError(description, "not a controller (expected " + std::string(kSynopsis) + ")"));
    }
    auto config = readControllerFields(fields.value_or(""));
    if (!config) {
        return failure(descriptionError(description, config.error()));
    }
    return config;
}

const DeviceType& controllerDeviceType() {
    // Built once on the first call and shared by reference afterwards.
    static const DeviceType type{"controller", kSynopsis, kHelp, readControllerDevice};
    return type;
}

}  // namespace sim
