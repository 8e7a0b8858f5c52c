#include "ResourceModule.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <span>

namespace tosquel::test {
namespace {

[[noreturn]] void fail(const char* what) {
    const char* reason = dlerror();
    std::fprintf(stderr, "%s %s: %s\n", what, TOSQUEL_MODULE_PATH, reason != nullptr ? reason : "unknown reason");
    std::abort();
}

template <typename T>
std::span<const T> items(const T* first, std::uint32_t count) {
    return first == nullptr ? std::span<const T>{} : std::span<const T>{first, count};
}

}  // namespace

ResourceModule::ResourceModule() {
    handle_ = dlopen(TOSQUEL_MODULE_PATH, RTLD_NOW | RTLD_LOCAL);
    if (handle_ == nullptr) {
        fail("cannot load");
    }
    using TableFunction = const ResourceTable* (*)();
    auto* function = reinterpret_cast<TableFunction>(dlsym(handle_, "zolvane_resource_table"));
    if (function == nullptr) {
        fail("no zolvane_resource_table in");
    }
    table_ = function();
    if (table_ == nullptr) {
        std::fprintf(stderr, "zolvane_resource_table returned null\n");
        std::abort();
    }
}

const ResourceModule& ResourceModule::instance() {
    static const ResourceModule module;
    return module;
}

const ResString* ResourceModule::findString(std::uint32_t id) const {
    for (const auto& s : items(table_->strings, table_->stringCount)) {
        if (s.id == id) return &s;
    }
    return nullptr;
}

const ResDialog* ResourceModule::findDialog(std::uint32_t id) const {
    for (const auto& d : items(table_->dialogs, table_->dialogCount)) {
        if (d.id == id) return &d;
    }
    return nullptr;
}

const ResMenu* ResourceModule::findMenu(std::string_view name) const {
    for (const auto& m : items(table_->menus, table_->menuCount)) {
        if (m.name != nullptr && name == m.name) return &m;
    }
    return nullptr;
}

const ResAccelTable* ResourceModule::findAccelerators(std::uint32_t id) const {
    for (const auto& a : items(table_->accelTables, table_->accelTableCount)) {
        if (a.id == id) return &a;
    }
    return nullptr;
}

const ResBitmap* ResourceModule::findBitmap(std::uint32_t id) const {
    for (const auto& b : items(table_->bitmaps, table_->bitmapCount)) {
        if (b.name == nullptr && b.id == id) return &b;
    }
    return nullptr;
}

const ResBitmap* ResourceModule::findBitmap(std::string_view name) const {
    for (const auto& b : items(table_->bitmaps, table_->bitmapCount)) {
        if (b.name != nullptr && name == b.name) return &b;
    }
    return nullptr;
}

}  // namespace tosquel::test
