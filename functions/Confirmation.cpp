/*
 * Asks a Yes/No warning question over the owner window, using texts from the language module, and
 * reports whether Yes was chosen.
 */
#include "Confirmation.h"

#include "platform/Messages.h"
#include "platform/Shell.h"
#include "platform/ResourceModule.h"
#include "resources/ids/FunctionIds.h"

namespace functions {

bool confirmed(unsigned question, platform::Handle owner) {
    return platform::messageBox(platform::loadString(question), platform::loadString(ids::kIdsConfirmCaption),
                                platform::MessageIcon::Warning, platform::MessageButtons::YesNo,
                                owner) == platform::IDYES;
}

}  // namespace functions
