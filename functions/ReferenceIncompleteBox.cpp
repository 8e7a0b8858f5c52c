/*
 * Asks whether to read an incomplete reference set again, under the same caption as a line failure
 * and owned by the given window.
 */
#include "ReferenceIncompleteBox.h"

#include "platform/Messages.h"
#include "platform/ResourceModule.h"
#include "platform/Shell.h"
#include "resources/ids/FunctionIds.h"
#include "resources/ids/ReferenceIds.h"

namespace functions {

bool askToReadIncompleteSetAgain(platform::Handle owner) {
    return platform::messageBox(platform::loadString(ids::kIdsReferenceIncomplete),
                                platform::loadString(ids::kIdsLineFailureCaption), platform::MessageIcon::Warning,
                                platform::MessageButtons::RetryCancel, owner) == platform::IDRETRY;
}

}  // namespace functions
