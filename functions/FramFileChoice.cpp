/*
 * Runs the FRAM file dialogs and ties them to the image file reads and writes. One helper fills a
 * dialog request for either direction. The load path reads the chosen file and tells a read
 * failure in a box over the owner. The save path writes the image and turns the result into an
 * Outcome. A cancelled dialog yields an empty optional or IDCANCEL with an empty notice, so
 * nothing is told.
 */
#include "FramFileChoice.h"

#include "FramImageFile.h"
#include "FramTexts.h"
#include "platform/Application.h"
#include "platform/Messages.h"
#include "platform/ResourceModule.h"
#include "platform/Shell.h"
#include "resources/ids/FramIds.h"

namespace functions {
namespace {

std::optional<std::string> chooseFramFile(platform::Handle owner, bool save) {
    platform::FileDialogRequest request;
    request.owner = owner;
    request.save = save;
    request.title = platform::loadString(save ? ids::kIdsFramSaveTitle : ids::kIdsFramLoadTitle);
    request.filter = platform::loadString(ids::kIdsFramFileFilter);
    // Both directions demand an existing folder; a save asks before it replaces a file, and a load
    // demands that the file exists.
    request.flags = platform::kHideReadOnly | platform::kPathMustExist |
                    (save ? platform::kOverwritePrompt : platform::kFileMustExist);
    return platform::Application::current().shell().fileDialog(request);
}

}  // namespace

std::optional<ChosenFramImage> chooseFramImageToLoad(platform::Handle owner) {
    const auto file = chooseFramFile(owner, false);
    if (!file) return std::nullopt;
    auto image = readFramImageFile(*file);
    if (!image) {
        // The load path tells its own failure, so the caller only sees an empty result.
        tell(framError(image.error()), owner);
        return std::nullopt;
    }
    return ChosenFramImage{*file, std::move(image).value()};
}

Outcome saveFramImageAs(platform::Handle owner, const std::vector<std::uint8_t>& image) {
    const auto file = chooseFramFile(owner, true);
    // A cancelled dialog gives IDCANCEL with an empty notice: the choice not to save is not a
    // failure.
    if (!file) return {platform::IDCANCEL, {}};
    if (auto written = writeFramImageFile(*file, image); !written) {
        // A failed write is returned, not told here: the caller shows the notice in the Outcome.
        return {platform::IDCANCEL, framError(written.error())};
    }
    return {platform::IDOK, framSaved(image.size(), *file)};
}

}  // namespace functions
