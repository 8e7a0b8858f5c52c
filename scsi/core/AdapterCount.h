#pragma once

#include "system/ScsiSystem.h"

namespace quillet {

// The number of consecutive adapter numbers from 0 that can be opened; an adapter after a
// gap is not counted.
std::uint32_t countAdapters(ScsiSystem& system);

}  // namespace quillet
