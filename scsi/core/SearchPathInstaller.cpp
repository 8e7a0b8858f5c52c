#include "core/SearchPathInstaller.h"

#include "core/RegistryText.h"
#include "core/SearchPathText.h"
#include "host/PathList.h"

namespace quillet {
namespace {

constexpr const char* kEnvironmentKey = "SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Environment";
constexpr const char* kPathValue = "Path";
constexpr const char* kEnvironmentArea = "Environment";
constexpr std::size_t kModuleFileNameBufferSize = 256;

// The module file name is read into a 256-byte buffer; a longer name would be cut off
// and name the wrong folder, so it counts as no name.
std::optional<std::string> libraryFolder(ScsiSystem& system) {
    auto fileName = system.moduleFileName();
    if (!fileName || fileName->size() >= kModuleFileNameBufferSize) return std::nullopt;
    return folderOfFileName(*fileName);
}

bool isStringType(RegistryType type) { return type == RegistryType::String || type == RegistryType::ExpandableString; }

RegistryValue stringValue(RegistryType type, const std::string& text) {
    RegistryValue value{type, std::vector<std::uint8_t>(text.begin(), text.end())};
    value.data.push_back(0);
    return value;
}

// Reads "Path", lets `change` rewrite its text (nothing: leave it as it is) and writes it
// back whole with the type it was read with.
template <typename Change>
bool rewriteSearchPath(ScsiSystem& system, Change change) {
    auto folder = libraryFolder(system);
    if (!folder) return false;
    auto key = system.openMachineKey(kEnvironmentKey, RegistryAccess::ReadAndSetValue);
    if (key == nullptr) return false;
    auto path = key->queryValue(kPathValue);
    if (!path || !isStringType(path->type)) return false;
    auto changed = change(valueText(*path), *folder);
    if (changed && !key->setValue(kPathValue, stringValue(path->type, *changed))) return false;
    system.broadcastSettingChange(kEnvironmentArea);
    return true;
}

}  // namespace

bool installLibraryFolder(ScsiSystem& system) {
    return rewriteSearchPath(system, [](std::string path, const std::string& folder) {
        return std::optional<std::string>(appendPathEntry(std::move(path), folder, kSearchPathSeparator));
    });
}

bool uninstallLibraryFolder(ScsiSystem& system) {
    return rewriteSearchPath(system, [](std::string path, const std::string& folder) {
        return removePathEntry(std::move(path), folder, kSearchPathSeparator);
    });
}

}  // namespace quillet
