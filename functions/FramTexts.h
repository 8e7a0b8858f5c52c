#pragma once
// The boxes that tell how the FRAM access ends, most with texts built from values: a fault
// (under the FRAM caption), a read that brought only part of the FRAM, where a save stored
// it, why the backup failed, that a load is written (and where its backup is) or that the
// read-back differs, that the marker is written, and that a load which ended part-way
// left the FRAM partly written, with how to restore it.

#include <cstddef>
#include <filesystem>
#include <string>

#include "Dialogue.h"
#include "FramReadBack.h"

namespace functions {

// A fault of the FRAM access told in `text` (a file that cannot be read or written), or in
// the language module's text `textId`.
Notice framError(std::string text);
Notice framError(unsigned textId);
// A read reply that held only `received` of the FRAM's `size` bytes, or damaged data.
Notice framReadIncomplete(std::size_t received, std::size_t size);
// The FRAM's `size` bytes are stored in `file`.
Notice framSaved(std::size_t size, const std::string& file);
// The backup could not be written, for `reason`: nothing was written into the FRAM.
Notice framBackupFailed(const std::string& reason);
// Every block is written and, when `verified`, read back alike. `backup` is the file that
// keeps the FRAM as it was, empty when no backup was kept (as for the two below).
Notice framWritten(bool verified, const std::filesystem::path& backup);
// The FRAM read back differs from the `size` bytes written into it.
Notice framReadBackDiffers(const FramDifference& difference, std::size_t size, const std::filesystem::path& backup);
// The service marker is written into the FRAM.
Notice markerWritten();
// A load of `size` bytes ended with the block at `blockAddress` under way: what `told`
// says (if anything), then that the FRAM is partly written and how to restore it.
Notice framPartlyWritten(const Notice& told, std::size_t blockAddress, std::size_t size,
                         const std::filesystem::path& backup);

}  // namespace functions
