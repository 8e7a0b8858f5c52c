#pragma once
// How zolvane-cli writes JSON: one text on one line, keys in the order they were set,
// numbers as numbers. Text that is not valid UTF-8 (a device's reply, a file name) is
// written with replacement characters, never refused.

#include <nlohmann/json.hpp>
#include <string>

namespace cli {

using Json = nlohmann::ordered_json;

std::string jsonText(const Json& value);

// A progress step as the JSON line written on standard error with --json:
//   {"progress": {"label": "...", "position": N, "minimum": N, "maximum": N, "percent": N}}
Json progressRecord(const std::string& label, int position, int minimum, int maximum);

}  // namespace cli
