// The download lines' search for their trigger text on a byte stream that arrives in
// chunks of any size, for both kinds of line: the download line (a trigger's start at
// the end of a receipt is held back; while a raw send is armed any other receipt is its
// answer) and the PV line (trigger and failure text). The receipts are kept and emptied
// as the lines' CommEvent does: emptied after every finding and at every armed send.
// Properties: the trigger is found in exactly the receipt that completes it in the bytes
// since the last emptying, by a plain search of those bytes; the download line holds
// back exactly when those bytes end with the start of the trigger, so an answer never
// takes with it the start of a trigger that the next bytes complete; the failure text
// likewise; each trigger in the stream is found at most once.

#include <algorithm>
#include <vector>

#include "FuzzInput.h"
#include "download/TriggerSearch.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using download::TextSearch;

bool plainlyHolds(const Bytes& bytes, const Bytes& text) {
    if (text.empty()) return false;
    for (std::size_t start = 0; start + text.size() <= bytes.size(); ++start) {
        std::size_t same = 0;
        while (same < text.size() && bytes[start + same] == text[same]) ++same;
        if (same == text.size()) return true;
    }
    return false;
}

// The bytes end with the text's first characters, but not all of them.
bool plainlyEndsWithStartOf(const Bytes& bytes, const Bytes& text) {
    for (std::size_t length = 1; length < text.size() && length <= bytes.size(); ++length) {
        if (std::equal(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(length),
                       bytes.end() - static_cast<std::ptrdiff_t>(length)))
            return true;
    }
    return false;
}

Bytes textOf(fuzz::FuzzInput& input) {
    const auto text = input.take(input.byte() % 24);
    return Bytes(text.begin(), text.end());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzInput input(data, size);
    const bool pvLine = (input.byte() & 1) != 0;
    const Bytes trigger = textOf(input);
    const Bytes failure = textOf(input);

    Bytes received;  // the line's reply buffer: the bytes since it was last emptied
    bool armed = false;
    while (!input.empty()) {
        const std::uint8_t control = input.byte();
        if ((control & 0x80) != 0) {  // a raw send: the buffer emptied, the line armed
            received.clear();
            armed = true;
        }
        const auto chunk = input.take(1 + control % 64);
        const bool heldBefore = !received.empty();
        received.insert(received.end(), chunk.begin(), chunk.end());

        const bool triggerThere = plainlyHolds(received, trigger);
        bool emptied = false;
        if (pvLine) {
            fuzz::require(download::holdsText(received, trigger) == triggerThere);
            const bool failureThere = plainlyHolds(received, failure);
            fuzz::require(download::holdsText(received, failure) == failureThere);
            emptied = triggerThere || failureThere;
        } else {
            const TextSearch search = download::searchText(received, trigger);
            fuzz::require((search == TextSearch::Found) == triggerThere);
            fuzz::require((search == TextSearch::HeldBack) ==
                          (!triggerThere && plainlyEndsWithStartOf(received, trigger)));
            // An answer empties the buffer: never while it ends with a trigger's start.
            emptied = search == TextSearch::Found || (search == TextSearch::Absent && armed);
            if (emptied && search == TextSearch::Absent) fuzz::require(!plainlyEndsWithStartOf(received, trigger));
        }
        if (triggerThere) {
            // Found in the receipt that completes it, once: the bytes held before did not
            // hold it, else it was found then and they were emptied.
            const Bytes before(received.begin(), received.end() - static_cast<std::ptrdiff_t>(chunk.size()));
            fuzz::require(!heldBefore || !plainlyHolds(before, trigger));
        }
        if (emptied) {
            received.clear();
            armed = false;
        }
    }
    return 0;
}
