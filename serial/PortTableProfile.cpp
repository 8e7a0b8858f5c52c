/*
 * Reads the Ports section for every COM number from kFirst to kLast, under keys such as "COM3".
 * Only non-empty values become overrides, so empty or absent ones keep the table's default.
 */
#include "PortTableProfile.h"

#include <map>

#include "platform/WinApp.h"

namespace serial {

std::string portTableKey(int comNumber) { return "COM" + std::to_string(comNumber); }

platform::comm::ComPortTable portTableFromProfile(platform::WinApp& app) {
    using platform::comm::ComPortTable;
    std::map<int, std::string> overrides;
    for (int n = ComPortTable::kFirst; n <= ComPortTable::kLast; ++n) {
        std::string name = app.getProfileString(std::string(kPortTableSection), portTableKey(n), "");
        if (!name.empty()) overrides.emplace(n, std::move(name));
    }
    return ComPortTable(std::move(overrides));
}

}  // namespace serial
