#pragma once
// The language resource module: a shared object opened by file name. It hands out
// strings, dialog templates, menus, accelerator tables and bitmaps by id.
//
// Where a file name without a folder is looked for, first found wins:
//  1. beside the executable (the build tree, a program copied together with its module);
//  2. in the installed module folder, relative to the executable's own folder: the
//     library folder's zolvane/, such as ../lib/zolvane beside bin/ under any prefix;
//  3. where the dynamic loader looks: LD_LIBRARY_PATH, the system's library folders.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "Image.h"
#include "ResourceFormat.h"

namespace platform {

class ResourceModule {
public:
    // Opens the module; on failure returns nothing and sets `error` to the loader's reason.
    static std::unique_ptr<ResourceModule> open(const std::string& fileName, std::string* error = nullptr);
    ~ResourceModule();
    ResourceModule(const ResourceModule&) = delete;
    ResourceModule& operator=(const ResourceModule&) = delete;

    // A missing string loads as empty text, with the debug warning.
    std::string string(std::uint32_t id) const;
    bool hasString(std::uint32_t id) const;
    const ResDialog* dialog(std::uint32_t id) const;
    const ResMenu* menu(const std::string& name) const;
    const ResAccelTable* accelerators(std::uint32_t id) const;
    const ResBitmap* bitmap(std::uint32_t id) const;
    const ResBitmap* bitmap(const std::string& name) const;
    // Decodes a bitmap's pixel art; an empty image when it is malformed.
    static Image decode(const ResBitmap& bitmap);

    const ResourceTable& table() const { return *table_; }

private:
    ResourceModule(void* handle, const ResourceTable* table) : handle_(handle), table_(table) {}
    void* handle_;
    const ResourceTable* table_;
};

// The program's resource module, once loaded (null before).
ResourceModule* resources();
void setResources(ResourceModule* module);
// Shorthand: a string of the resource module (empty without a module).
std::string loadString(std::uint32_t id);

}  // namespace platform
