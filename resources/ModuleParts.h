#pragma once
// The pieces of the resource module, one accessor per source file. table.cpp ties them
// into the one ResourceTable the module exports.

#include <span>

#include "platform/ResourceFormat.h"

namespace tosquel {

std::span<const ResString> shellStrings();
std::span<const ResString> profileStrings();
std::span<const ResString> serialStrings();
std::span<const ResString> functionStrings();
std::span<const ResString> downloadStrings();
std::span<const ResString> selfTestStrings();
std::span<const ResString> eventStrings();

std::span<const ResDialog> shellDialogs();
std::span<const ResDialog> serialDialogs();
std::span<const ResDialog> functionDialogs();
std::span<const ResDialog> referenceDialogs();

const ResMenu& mainMenu();
const ResAccelTable& mainAccelerators();

const ResBitmap& toolbarBitmap();
const ResBitmap& applicationIcon();
const ResBitmap& backgroundPattern();

}  // namespace tosquel
