/*
 * Builds the notices a download shows when it ends early or its image is refused. Each notice is a
 * resource text, formatted with the case's values where it has any, the caption the calling window
 * passes and an icon whose severity matches the case.
 */
#include "DownloadNotices.h"

#include "functions/SafetySettings.h"
#include "platform/ResourceModule.h"
#include "platform/TextFormat.h"
#include "resources/ids/DownloadIds.h"

namespace download {

functions::Notice greetingTimedOutNotice(unsigned captionId) {
    // The text is formatted with the greeting wait's count as an int, the same count
    // DownloadWindow multiplies by 1000 for its timer.
    return {platform::formatText(platform::loadString(ids::kIdsGreetingTimedOut),
                                 static_cast<int>(functions::greetingWait().count())),
            platform::loadString(captionId), platform::MessageIcon::Warning};
}

functions::Notice greetingCancelledNotice(unsigned captionId) {
    // No values to insert, so the shared helper builds it from the text and caption ids alone.
    return functions::notice(ids::kIdsGreetingCancelled, captionId, platform::MessageIcon::Information);
}

// The refusal reason from ImageFile::open goes into the text unchanged.
functions::Notice imageRefusedNotice(const std::string& reason, unsigned captionId) {
    return {platform::formatText(platform::loadString(ids::kIdsImageFileRefused), reason),
            platform::loadString(captionId), platform::MessageIcon::Error};
}

// sent and length are narrowed to int for the formatter; ImageFile::open caps a length at the
// int32 maximum.
functions::Notice stoppedBetweenLinesNotice(int image, std::int32_t sent, std::int32_t length, unsigned captionId) {
    return {platform::formatText(platform::loadString(ids::kIdsDownloadStoppedBetweenLines), image,
                                 static_cast<int>(sent), static_cast<int>(length)),
            platform::loadString(captionId), platform::MessageIcon::Warning};
}

}  // namespace download
