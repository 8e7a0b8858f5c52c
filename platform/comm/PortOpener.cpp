#include "PortOpener.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <mutex>

#include "NetworkPort.h"
#include "NetworkPortName.h"
#include "TermiosPort.h"

namespace platform::comm {

namespace {

struct SchemeRegistry {
    std::mutex mutex;
    std::map<std::string, SchemeOpener> openers;
};

SchemeRegistry& registry() {
    // Built on first use; C++ makes this initialisation safe under concurrent first calls.
    static SchemeRegistry instance;
    return instance;
}

// Letters, digits, '-' and '_' only, so "sim:controller" yields scheme "sim". "host:1" yields
// "host", which is then unknown unless registered.
bool isSchemeName(const std::string& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(),
                                        [](unsigned char c) { return std::isalnum(c) != 0 || c == '-' || c == '_'; });
}

}  // namespace

void registerScheme(const std::string& scheme, SchemeOpener opener) {
    std::lock_guard lock(registry().mutex);
    registry().openers[scheme] = std::move(opener);
}

void unregisterScheme(const std::string& scheme) {
    std::lock_guard lock(registry().mutex);
    registry().openers.erase(scheme);
}

OpenResult openPort(const std::string& name) {
    if (name.starts_with('/')) {
        return TermiosPort::open(name);
    }
    // Network names are tested before the registry, so registering "tcp" or "rfc2217" never takes
    // over these names.
    if (isNetworkPortName(name)) {
        return openNetworkPort(name);
    }
    const auto colon = name.find(':');
    if (colon != std::string::npos && isSchemeName(name.substr(0, colon))) {
        const std::string scheme = name.substr(0, colon);
        SchemeOpener opener;
        {
            std::lock_guard lock(registry().mutex);
            const auto found = registry().openers.find(scheme);
            if (found != registry().openers.end()) {
                // The opener is copied so it can run without the lock. Unregistering during an
                // open does not affect that open.
                opener = found->second;
            }
        }
        if (!opener) {
            return openFailure(OpenErrorKind::UnknownName, "port " + name + ": ports of the kind \"" + scheme +
                                                               ":\" are not available in this program");
        }
        // The opener gets only the text after the first colon: "sim:controller" passes
        // "controller".
        return opener(name.substr(colon + 1));
    }
    return openFailure(OpenErrorKind::UnknownName,
                       "\"" + name + "\" is not a port name: give a device path such as /dev/ttyUSB0");
}

}  // namespace platform::comm
