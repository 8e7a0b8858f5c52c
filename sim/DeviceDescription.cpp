/*
 * Turns a "controller:ID:KIND[:OPTION]..." text into a ControllerConfig, or into an error text
 * when the description is wrong. parseDeviceDescription splits the text on colons and checks the
 * type word, the ID (0 to 63) and the kind. It then hands each remaining part to an OptionReader,
 * which writes into the same config. Each reader step returns an empty string on success or the
 * problem text, and the first problem ends the parse, wrapped with the whole description. Options
 * assign their field outright, so a repeated option overwrites the earlier one.
 */
#include "sim/DeviceDescription.h"

#include <vector>

#include "sim/FixedText.h"

namespace sim {

namespace {

// Always returns at least one part: an empty text gives one empty part, and a trailing separator
// gives a trailing empty part. For example "a::b" gives "a", "" and "b".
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

// Refuses what readDecimal refuses (empty text, non-digits, more than 9 characters) and any value
// above max. Nine digits fit in 32 bits, so the comparison sees the true value.
std::optional<std::uint32_t> readNumber(std::string_view text, std::uint32_t max) {
    const auto value = readDecimal(text);
    if (!value || *value > max) {
        return std::nullopt;
    }
    return value;
}

// Reads the option parts; returns the problem or an empty string.
class OptionReader {
public:
    explicit OptionReader(ControllerConfig& config) : config_(config) {}

    std::string read(std::string_view option) {
        // Only split produces empty parts, which is why the message names colons.
        if (option.empty()) {
            return "empty option (two colons in a row or one at the end)";
        }
        const auto eq = option.find('=');
        const std::string_view name = option.substr(0, eq);
        const bool hasValue = eq != std::string_view::npos;
        const std::string_view value = hasValue ? option.substr(eq + 1) : std::string_view{};
        Faults& faults = config_.faults;

        // These three faults take an optional command list. Without one the filter's empty set
        // means every command. A fault set earlier under the same name is replaced.
        if (name == "silent" || name == "badcrc" || name == "garbage") {
            CommandFilter filter;
            if (hasValue) {
                if (auto problem = readCommands(value, filter); !problem.empty()) {
                    return problem;
                }
            }
            (name == "silent" ? faults.silent : name == "badcrc" ? faults.badChecksum : faults.garbage) = filter;
            return {};
        }
        // Every option below needs "=VALUE", so for example a bare "fram" ends here.
        if (!hasValue) {
            return "option '" + std::string(option) + "' needs a value";
        }
        if (name == "fram") {
            if (value != "512" && value != "2048") {
                return "fram must be 512 or 2048";
            }
            config_.framSize = value == "512" ? 512 : 2048;
        } else if (name == "ident") {
            if (value.empty() || value.size() > 16) {
                return "ident must have 1 to 16 characters";
            }
            for (char c : value) {
                if (c < 0x20 || c > 0x7E) {
                    return "ident must be printable text";
                }
            }
            // Pads to exactly 16 characters with blanks: "AB" becomes "AB" followed by 14 blanks.
            config_.identification = std::string(value) + std::string(16 - value.size(), ' ');
        } else if (name == "gate") {
            const auto gate = readNumber(value, 0xFFFF);
            if (!gate) {
                return "gate must be a number from 0 to 65535";
            }
            config_.gateValue = static_cast<std::uint16_t>(*gate);
        } else if (name == "selftest") {
            const auto result = readNumber(value, 9999);
            if (!result) {
                return "selftest must be a number from 0 to 9999";
            }
            config_.selfTestResult = static_cast<std::uint16_t>(*result);
        } else if (name == "delay") {
            const auto ms = readNumber(value, 600000);
            if (!ms) {
                return "delay must be a number of milliseconds (at most 600000)";
            }
            faults.replyDelay = std::chrono::milliseconds(*ms);
        } else if (name == "status") {
            return readStatus(value);
        } else if (name == "chunk") {
            return readChunk(value);
        } else {
            return "unknown option '" + std::string(name) + "'";
        }
        return {};
    }

private:
    std::string readCommands(std::string_view list, CommandFilter& filter) const {
        // A Jostra controller takes letter-form commands and the other kinds take numeric ones. A
        // key that names a command this kind lacks in its form is refused. Repeated keys collapse
        // in the set.
        const RequestForm form = config_.kind == ControllerKind::Jostra ? RequestForm::Letter : RequestForm::Numeric;
        for (std::string_view key : split(list, ',')) {
            const auto command = parseCommandKey(key);
            if (!command) {
                return "unknown command '" + std::string(key) + "'";
            }
            if (!hasForm(*command, form)) {
                return "a " + std::string(controllerKindName(config_.kind)) + " controller has no command '" +
                       std::string(key) + "'";
            }
            filter.only.insert(*command);
        }
        return {};
    }

    // Splits "VALUE@CMDS"; the first '@' separates, so letter-form keys like @01 still work.
    std::string valueAndCommands(std::string_view text, std::string_view& value, CommandFilter& filter) const {
        // Without '@' the whole text is the value and the filter stays empty, so the fault hits
        // every command.
        const auto at = text.find('@');
        value = text.substr(0, at);
        return at == std::string_view::npos ? std::string{} : readCommands(text.substr(at + 1), filter);
    }

    std::string readStatus(std::string_view text) {
        StatusFault fault;
        std::string_view value;
        if (auto problem = valueAndCommands(text, value, fault.filter); !problem.empty()) {
            return problem;
        }
        // Exactly two characters, both digits: "07" passes, while "7" and "7a" fail.
        if (value.size() != 2 || !readDecimal(value)) {
            return "status must be two decimal digits, for example status=07";
        }
        fault.status = std::string(value);
        config_.faults.status = fault;
        return {};
    }

    std::string readChunk(std::string_view text) {
        ChunkFault fault;
        std::string_view value;
        if (auto problem = valueAndCommands(text, value, fault.filter); !problem.empty()) {
            return problem;
        }
        // Needs exactly one '/', bytes 1 to 65535 and a pause of 0 to 60000 ms. "8/20" gives
        // 8-byte pieces 20 ms apart, while "8" and "8/20/1" fail.
        const auto parts = split(value, '/');
        const auto bytes = parts.size() == 2 ? readNumber(parts[0], 65535) : std::nullopt;
        const auto pause = parts.size() == 2 ? readNumber(parts[1], 60000) : std::nullopt;
        if (!bytes || *bytes == 0 || !pause) {
            return "chunk must be BYTES/MILLISECONDS, for example chunk=8/20";
        }
        fault.chunkBytes = *bytes;
        fault.pause = std::chrono::milliseconds(*pause);
        config_.faults.chunks = fault;
        return {};
    }

    ControllerConfig& config_;
};

}  // namespace

DeviceDescriptionResult parseDeviceDescription(std::string_view text) {
    const auto parts = split(text, ':');
    const auto fail = [&](const std::string& why) {
        return DeviceDescriptionResult{std::nullopt, "device '" + std::string(text) + "': " + why};
    };
    // parts[0] always exists because split returns at least one part. The type is checked before
    // the count, so "netboard" gets the type message rather than the form message.
    if (parts[0] != "controller") {
        return fail("unknown device type '" + std::string(parts[0]) + "' (expected controller:ID:KIND)");
    }
    if (parts.size() < 3) {
        return fail("expected controller:ID:KIND");
    }
    const auto id = readNumber(parts[1], 63);
    if (!id) {
        return fail("ID must be a number from 0 to 63");
    }
    const auto kind = parseControllerKind(parts[2]);
    if (!kind) {
        return fail("KIND must be irlend, halvex or jostra");
    }
    // The ID and kind are set before any option is read, because readCommands checks command lists
    // against the kind.
    ControllerConfig config;
    config.id = *id;
    config.kind = *kind;
    OptionReader reader(config);
    // Options start at the fourth part, after "controller", ID and KIND.
    for (std::size_t i = 3; i < parts.size(); ++i) {
        if (auto problem = reader.read(parts[i]); !problem.empty()) {
            return fail(problem);
        }
    }
    return {config, {}};
}

}  // namespace sim
