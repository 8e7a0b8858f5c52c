#pragma once
// The built resource module, opened once for all tests the way the program opens it:
// by its file name, resolving the one exported function.

#include <cstdint>
#include <string_view>

#include "platform/ResourceFormat.h"

namespace tosquel::test {

class ResourceModule {
public:
    static const ResourceModule& instance();

    void* handle() const { return handle_; }
    const ResourceTable& table() const { return *table_; }

    const ResString* findString(std::uint32_t id) const;
    const ResDialog* findDialog(std::uint32_t id) const;
    const ResMenu* findMenu(std::string_view name) const;
    const ResAccelTable* findAccelerators(std::uint32_t id) const;
    const ResBitmap* findBitmap(std::uint32_t id) const;
    const ResBitmap* findBitmap(std::string_view name) const;

private:
    ResourceModule();
    void* handle_ = nullptr;
    const ResourceTable* table_ = nullptr;
};

}  // namespace tosquel::test
