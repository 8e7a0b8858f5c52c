#include "ReferenceReadBack.h"

#include "platform/DialogLabels.h"
#include "platform/Messages.h"
#include "platform/ResourceModule.h"
#include "platform/TextFormat.h"
#include "resources/ids/FunctionIds.h"
#include "resources/ids/ShellIds.h"

namespace functions {

void ReadBackComparison::noteDifference(const platform::Dialog& dialog, unsigned edit, std::optional<int> read,
                                        int written) {
    if (!m_differs.empty()) m_differs += ", ";
    m_differs += platform::labelOf(dialog, edit) + ": " + (read ? std::to_string(*read) : std::string("?")) +
                 " (written " + std::to_string(written) + ")";
}

int ReadBackComparison::result() const { return m_differs.empty() ? platform::IDOK : platform::IDCANCEL; }

Notice ReadBackComparison::notice() const {
    if (!m_differs.empty()) {
        return {platform::formatText(platform::loadString(ids::kIdsReferenceReadBackDiffers), m_differs),
                platform::loadString(ids::kIdsLineFailureCaption), platform::MessageIcon::Error};
    }
    return {
        platform::loadString(ids::kIdsReferenceWritten) + "\n\n" + platform::loadString(ids::kIdsReferenceReadBackSame),
        platform::loadString(ids::kIdsAppCaption), platform::MessageIcon::Information};
}

}  // namespace functions
