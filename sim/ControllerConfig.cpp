/*
 * Converts controller kinds to and from their lowercase option names; any other name parses as
 * nothing.
 */
#include "sim/ControllerConfig.h"

namespace sim {

std::optional<ControllerKind> parseControllerKind(std::string_view name) {
    if (name == "irlend") {
        return ControllerKind::Irlend;
    }
    if (name == "halvex") {
        return ControllerKind::Halvex;
    }
    if (name == "jostra") {
        return ControllerKind::Jostra;
    }
    return std::nullopt;
}

std::string_view controllerKindName(ControllerKind kind) {
    switch (kind) {
    case ControllerKind::Irlend: return "irlend";
    case ControllerKind::Halvex: return "halvex";
    case ControllerKind::Jostra: return "jostra";
    }
    // Reached only for a value outside the three enumerators.
    return "?";
}

}  // namespace sim
