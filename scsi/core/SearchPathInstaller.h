#pragma once

#include "system/ScsiSystem.h"

namespace quillet {

// Adds the library's folder to the system search path, the value "Path" of the machine's
// environment key, keeping the value's type. True on success, after the setting-change
// broadcast; on failure nothing is written and nothing is broadcast.
bool installLibraryFolder(ScsiSystem& system);

// Removes the first entry of the system search path that equals the library's folder.
// Success also when no entry equals it; then nothing is written.
bool uninstallLibraryFolder(ScsiSystem& system);

}  // namespace quillet
