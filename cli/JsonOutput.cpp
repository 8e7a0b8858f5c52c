/*
 * Turns JSON values into single-line text and builds the progress record that is written with
 * --json.
 */
#include "JsonOutput.h"

#include <algorithm>

namespace cli {

std::string jsonText(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

Json progressRecord(const std::string& label, int position, int minimum, int maximum) {
    // Widened to long so the subtraction cannot overflow int, and kept at least 1 so maximum ≤
    // minimum cannot divide by zero; position 50 of 0..200 gives 25 percent.
    const long span = std::max(1L, static_cast<long>(maximum) - minimum);
    const long done = std::clamp(static_cast<long>(position) - minimum, 0L, span);
    return {{"progress",
             {{"label", label},
              {"position", position},
              {"minimum", minimum},
              {"maximum", maximum},
              {"percent", done * 100 / span}}}};
}

}  // namespace cli
