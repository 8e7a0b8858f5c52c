#pragma once
// Maps the COM number the profile keeps (1 to 4) to the port name to open. The
// defaults are the usual places of a built-in port and a USB adapter; an override
// from the profile (a device path or a scheme name) takes precedence.

#include <map>
#include <optional>
#include <string>

namespace platform::comm {

class ComPortTable {
public:
    static constexpr int kFirst = 1;
    static constexpr int kLast = 4;

    explicit ComPortTable(std::map<int, std::string> overrides = {});

    // The override when one is set and not empty, else the default for 1 to 4;
    // nothing for another number without an override.
    std::optional<std::string> nameFor(int comNumber) const;
    static std::optional<std::string> defaultFor(int comNumber);

private:
    std::map<int, std::string> overrides_;
};

}  // namespace platform::comm
