#include "TriggerSearch.h"

#include <algorithm>

namespace download {

TextSearch searchText(std::span<const std::uint8_t> received, std::span<const std::uint8_t> text) {
    if (text.empty()) return TextSearch::Absent;
    for (std::size_t position = 0; position < received.size(); ++position) {
        const std::span<const std::uint8_t> rest = received.subspan(position);
        const std::size_t compared = std::min(rest.size(), text.size());
        if (!std::equal(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(compared), rest.begin())) continue;
        // A start cut short by the end of the bytes may be completed by the next receipt.
        return compared == text.size() ? TextSearch::Found : TextSearch::HeldBack;
    }
    return TextSearch::Absent;
}

bool holdsText(std::span<const std::uint8_t> received, std::span<const std::uint8_t> text) {
    if (text.empty() || received.size() < text.size()) return false;
    return std::search(received.begin(), received.end(), text.begin(), text.end()) != received.end();
}

}  // namespace download
