/*
 * Loads a shared library that exports a resource table, and answers lookups by scanning that
 * table's arrays. open() searches for the file beside the executable, then in the installed module
 * folder under it, then lets the dynamic loader search by name. It resolves the exported table
 * function, checks the table's format version, and gives the handle to a new ResourceModule. Every
 * pointer a lookup returns points into the library's memory, so it stays valid only until the
 * destructor closes the handle. setResources() registers one module for the whole process, and its
 * destructor clears that registration.
 */
#include "ResourceModule.h"

#include <dlfcn.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <unistd.h>

#include "Debug.h"

namespace platform {
namespace {

// The process-wide module that setResources() sets. It is not owned, and the module's destructor
// resets it when it is the registered one.
ResourceModule* g_resources = nullptr;

std::filesystem::path executableFolder() {
    std::error_code ec;
    // This works only where /proc exists. On any error the result is an empty path, and open()
    // then skips the folder search and goes straight to the loader.
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : exe.parent_path();
}

// Reads exactly six hex digits into out; "FF8000" gives 0xFF8000. A terminator or other non-hex
// character returns false first, so reading never passes the string's end.
bool parseHex(const char* p, std::uint32_t& out) {
    out = 0;
    for (int i = 0; i < 6; ++i) {
        const char c = p[i];
        int v;
        if (c >= '0' && c <= '9')
            v = c - '0';
        else if (c >= 'A' && c <= 'F')
            v = c - 'A' + 10;
        else if (c >= 'a' && c <= 'f')
            v = c - 'a' + 10;
        else
            return false;
        out = out * 16 + static_cast<std::uint32_t>(v);
    }
    return true;
}

}  // namespace

std::unique_ptr<ResourceModule> ResourceModule::open(const std::string& fileName, std::string* error) {
    void* handle = nullptr;
    const auto programFolder = executableFolder();
    if (!programFolder.empty()) {
        // The first candidate that exists wins. If dlopen fails on it, the search still stops, and
        // the bare-name attempt below runs next.
        for (const auto& candidate : {programFolder / fileName, programFolder / INSTALLED_MODULE_FOLDER / fileName}) {
            std::error_code ec;
            if (std::filesystem::exists(candidate, ec)) {
                // RTLD_NOW resolves every symbol at load, so a broken module fails here rather
                // than at a later call. RTLD_LOCAL keeps its symbols out of the global namespace.
                handle = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
                break;
            }
        }
    }
    if (handle == nullptr) handle = dlopen(fileName.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        // dlerror() reports the failure of the last dlopen attempt, which is the bare-name one.
        if (error != nullptr) *error = dlerror();
        return nullptr;
    }
    using TableFunction = const ResourceTable* (*)();
    auto function = reinterpret_cast<TableFunction>(dlsym(handle, "zolvane_resource_table"));
    const ResourceTable* table = function != nullptr ? function() : nullptr;
    // No object owns the handle yet, so it must be closed here on a missing table or a format
    // version mismatch.
    if (table == nullptr || table->formatVersion != kResourceFormatVersion) {
        if (error != nullptr) *error = fileName + " is not a resource module of this program";
        dlclose(handle);
        return nullptr;
    }
    return std::unique_ptr<ResourceModule>(new ResourceModule(handle, table));
}

// Clearing the global first keeps loadString() from reading a table that dlclose is about to
// unmap.
ResourceModule::~ResourceModule() {
    if (g_resources == this) g_resources = nullptr;
    dlclose(handle_);
}

// Linear scan; with duplicate ids, the first entry is the one string() would return.
bool ResourceModule::hasString(std::uint32_t id) const {
    for (std::uint32_t i = 0; i < table_->stringCount; ++i) {
        if (table_->strings[i].id == id) return true;
    }
    return false;
}

std::string ResourceModule::string(std::uint32_t id) const {
    for (std::uint32_t i = 0; i < table_->stringCount; ++i) {
        if (table_->strings[i].id == id) return table_->strings[i].text;
    }
    // The same warning as loadString() without a module, so both misses look alike in the trace.
    debugTraceF("Warning: implicit LoadString(%u) failed\n", id);
    return {};
}

const ResDialog* ResourceModule::dialog(std::uint32_t id) const {
    for (std::uint32_t i = 0; i < table_->dialogCount; ++i) {
        if (table_->dialogs[i].id == id) return &table_->dialogs[i];
    }
    return nullptr;
}

const ResMenu* ResourceModule::menu(const std::string& name) const {
    for (std::uint32_t i = 0; i < table_->menuCount; ++i) {
        if (name == table_->menus[i].name) return &table_->menus[i];
    }
    return nullptr;
}

const ResAccelTable* ResourceModule::accelerators(std::uint32_t id) const {
    for (std::uint32_t i = 0; i < table_->accelTableCount; ++i) {
        if (table_->accelTables[i].id == id) return &table_->accelTables[i];
    }
    return nullptr;
}

// Only unnamed entries match by id, and only named ones match by name, so a named bitmap never
// answers a numeric request.
const ResBitmap* ResourceModule::bitmap(std::uint32_t id) const {
    for (std::uint32_t i = 0; i < table_->bitmapCount; ++i) {
        if (table_->bitmaps[i].name == nullptr && table_->bitmaps[i].id == id) return &table_->bitmaps[i];
    }
    return nullptr;
}

const ResBitmap* ResourceModule::bitmap(const std::string& name) const {
    for (std::uint32_t i = 0; i < table_->bitmapCount; ++i) {
        if (table_->bitmaps[i].name != nullptr && name == table_->bitmaps[i].name) return &table_->bitmaps[i];
    }
    return nullptr;
}

Image ResourceModule::decode(const ResBitmap& bitmap) {
    // Palette: entries "c#RRGGBB" separated by blanks; a key with no colour is transparent.
    std::array<std::uint32_t, 256> colour{};
    std::array<bool, 256> known{};
    // Example palette "r#FF0000 ." makes 'r' opaque red (0xFFFF0000) and '.' transparent (0).
    for (const char* p = bitmap.palette; p != nullptr && *p != '\0';) {
        while (*p == ' ') ++p;
        if (*p == '\0') break;
        const auto key = static_cast<unsigned char>(*p++);
        std::uint32_t rgbValue = 0;
        // A '#' followed by bad digits still marks the key known, as transparent; the loop below
        // then skips to the next blank.
        if (*p == '#' && parseHex(p + 1, rgbValue)) {
            colour[key] = 0xFF000000u | rgbValue;
            p += 7;
        } else {
            colour[key] = 0;
        }
        known[key] = true;
        while (*p != '\0' && *p != ' ') ++p;
    }
    // The product is computed in size_t, so large dimensions do not overflow int.
    const std::size_t count = static_cast<std::size_t>(bitmap.width) * bitmap.height;
    // Rows form one string with no separators; a 16x15 bitmap needs exactly 240 characters.
    if (bitmap.rows == nullptr || std::strlen(bitmap.rows) != count) return {};
    Image image{static_cast<int>(bitmap.width), static_cast<int>(bitmap.height), {}};
    image.pixels.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const auto key = static_cast<unsigned char>(bitmap.rows[i]);
        // A single pixel with a key the palette lacks makes the whole image empty.
        if (!known[key]) return {};
        image.pixels.push_back(colour[key]);
    }
    return image;
}

ResourceModule* resources() { return g_resources; }
// Does not take ownership; the caller keeps the module alive while it is registered.
void setResources(ResourceModule* module) { g_resources = module; }

std::string loadString(std::uint32_t id) {
    if (g_resources == nullptr) {
        debugTraceF("Warning: implicit LoadString(%u) failed\n", id);
        return {};
    }
    return g_resources->string(id);
}

}  // namespace platform
