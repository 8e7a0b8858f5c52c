// The exported table of the module: gathers the strings, dialogs, menu, accelerators and
// images of the other sources. Built once on the first call; everything it points to
// lives as long as the module is loaded.

#include <algorithm>
#include <array>
#include <vector>

#include "ModuleParts.h"

namespace tosquel {
namespace {

template <typename T>
std::vector<T> joined(std::initializer_list<std::span<const T>> parts) {
    std::vector<T> all;
    for (auto part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

// Strings sorted by id, so that a reader may search them by halves.
const std::vector<ResString>& allStrings() {
    static const std::vector<ResString> strings = [] {
        auto all = joined<ResString>({shellStrings(), profileStrings(), serialStrings(), functionStrings(),
                                      downloadStrings(), selfTestStrings(), eventStrings()});
        std::ranges::sort(all, {}, &ResString::id);
        return all;
    }();
    return strings;
}

const std::vector<ResDialog>& allDialogs() {
    static const std::vector<ResDialog> dialogs = [] {
        auto all = joined<ResDialog>({shellDialogs(), serialDialogs(), functionDialogs(), referenceDialogs()});
        std::ranges::sort(all, {}, &ResDialog::id);
        return all;
    }();
    return dialogs;
}

const ResourceTable& buildTable() {
    static const std::array<ResBitmap, 3> bitmaps{toolbarBitmap(), applicationIcon(), backgroundPattern()};
    static const ResourceTable table{
        kResourceFormatVersion,
        allStrings().data(),
        static_cast<std::uint32_t>(allStrings().size()),
        allDialogs().data(),
        static_cast<std::uint32_t>(allDialogs().size()),
        &mainMenu(),
        1,
        &mainAccelerators(),
        1,
        bitmaps.data(),
        static_cast<std::uint32_t>(bitmaps.size()),
    };
    return table;
}

}  // namespace
}  // namespace tosquel

extern "C" __attribute__((visibility("default"))) const ResourceTable* zolvane_resource_table() {
    return &tosquel::buildTable();
}
