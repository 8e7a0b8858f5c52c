/*
 * Loads the resource module at TOSQUEL_MODULE_PATH once, resolves its exported table function and
 * keeps the table it returns. Each find method then scans one array of that table in order,
 * returning the first entry whose id or name matches, or null. Any failure while loading aborts
 * the whole test process with a message instead of failing a single test, since no test can run
 * without the table.
 */
#include "ResourceModule.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <span>

namespace tosquel::test {
namespace {

// dlerror reports the most recent dynamic-loading error, so this must be called right after the
// failing dlopen or dlsym.
[[noreturn]] void fail(const char* what) {
    const char* reason = dlerror();
    std::fprintf(stderr, "%s %s: %s\n", what, TOSQUEL_MODULE_PATH, reason != nullptr ? reason : "unknown reason");
    std::abort();
}

template <typename T>
std::span<const T> items(const T* first, std::uint32_t count) {
    // A null array counts as empty whatever its count says, so the finders never dereference a
    // null pointer.
    return first == nullptr ? std::span<const T>{} : std::span<const T>{first, count};
}

// The first of `all` that `matches`, or null.
template <typename T, typename Match>
const T* findFirst(std::span<const T> all, Match matches) {
    for (const T& item : all) {
        if (matches(item)) return &item;
    }
    return nullptr;
}

}  // namespace

ResourceModule::ResourceModule() {
    // RTLD_NOW binds every symbol at load time, so an unresolved dependency fails here rather than
    // later inside a test.
    handle_ = dlopen(TOSQUEL_MODULE_PATH, RTLD_NOW | RTLD_LOCAL);
    if (handle_ == nullptr) {
        fail("cannot load");
    }
    using TableFunction = const ResourceTable* (*)();
    auto* function = reinterpret_cast<TableFunction>(dlsym(handle_, "zolvane_resource_table"));
    if (function == nullptr) {
        fail("no zolvane_resource_table in");
    }
    // The handle is never closed, so the table and everything it points to stay valid for the rest
    // of the process.
    table_ = function();
    if (table_ == nullptr) {
        std::fprintf(stderr, "zolvane_resource_table returned null\n");
        std::abort();
    }
}

const ResourceModule& ResourceModule::instance() {
    // A function-local static is built on first use, and its initialisation is thread-safe, so
    // every test shares one loaded module.
    static const ResourceModule module;
    return module;
}

const ResString* ResourceModule::findString(std::uint32_t id) const {
    return findFirst(items(table_->strings, table_->stringCount), [id](const ResString& s) { return s.id == id; });
}

const ResDialog* ResourceModule::findDialog(std::uint32_t id) const {
    return findFirst(items(table_->dialogs, table_->dialogCount), [id](const ResDialog& d) { return d.id == id; });
}

const ResMenu* ResourceModule::findMenu(std::string_view name) const {
    return findFirst(items(table_->menus, table_->menuCount),
                     [name](const ResMenu& m) { return m.name != nullptr && name == m.name; });
}

const ResAccelTable* ResourceModule::findAccelerators(std::uint32_t id) const {
    return findFirst(items(table_->accelTables, table_->accelTableCount),
                     [id](const ResAccelTable& a) { return a.id == id; });
}

const ResBitmap* ResourceModule::findBitmap(std::uint32_t id) const {
    // Lookup by number matches only unnamed bitmaps, so a named bitmap is never found by its id
    // even if that field is non-zero.
    return findFirst(items(table_->bitmaps, table_->bitmapCount),
                     [id](const ResBitmap& b) { return b.name == nullptr && b.id == id; });
}

const ResBitmap* ResourceModule::findBitmap(std::string_view name) const {
    return findFirst(items(table_->bitmaps, table_->bitmapCount),
                     [name](const ResBitmap& b) { return b.name != nullptr && name == b.name; });
}

}  // namespace tosquel::test
