/*
 * Builds the warning box that a failed controller request leads to and reports the technician's
 * choice. askRetryAfter picks the text through failureText, then shows it with Retry and Cancel. A
 * checksum error and a time-out each have fixed texts. A refusing status is read against the model
 * family's reply layout, which comes down to one of two texts. A reply in the other header form
 * names both forms and the family instead of the status characters.
 */
#include "LineFailureBox.h"

#include "platform/ResourceModule.h"
#include "platform/Shell.h"
#include "platform/TextFormat.h"
#include "protocol/ModelFamily.h"
#include "protocol/ReplyFrame.h"
#include "resources/ids/FunctionIds.h"

namespace functions {
namespace {

// The status characters stand right before the data; a reply too short to hold one shows
// '?' in its place.
char statusCharacter(const std::vector<std::uint8_t>& reply, std::size_t index) {
    // A byte outside printable ASCII (below space or from DEL up) also shows as '?', so the text
    // never carries control characters.
    return index < reply.size() && reply[index] >= 0x20 && reply[index] < 0x7F ? static_cast<char>(reply[index]) : '?';
}

const char* formName(protocol::RequestForm form) {
    return form == protocol::RequestForm::Letter ? "letter" : "numeric";
}

std::string failureText(protocol::LineError error, const std::vector<std::uint8_t>& reply, int modelFamily) {
    switch (error) {
    case protocol::LineError::Checksum: return platform::loadString(ids::kIdsLineFailureChecksum);
    case protocol::LineError::Status: {
        const protocol::ModelFamily* family = protocol::modelFamily(modelFamily);
        // An unknown family number falls back to a fixed default family, so family is never null
        // below.
        if (family == nullptr) family = protocol::modelFamily(protocol::kModelTessiva);
        // A reply written in the other form than the model's requests: the model is wrong.
        const auto replyForm = protocol::ReplyFrame(reply).header() == protocol::ReplyHeader::Long
                                   ? protocol::RequestForm::Numeric
                                   : protocol::RequestForm::Letter;
        // An empty or one-byte reply is never blamed on the form, even when its header reads as
        // the other one.
        if (reply.size() > 1 && replyForm != family->form) {
            return platform::formatText(platform::loadString(ids::kIdsLineFailureWrongForm), formName(replyForm),
                                        std::string(family->name), formName(family->form));
        }
        // The two status characters sit right before the data, so with a dataIndex of 7 they are
        // read from bytes 5 and 6.
        const std::size_t statusIndex = family->dataIndex - 2;
        return platform::formatText(platform::loadString(ids::kIdsLineFailureStatus),
                                    static_cast<int>(statusCharacter(reply, statusIndex)),
                                    static_cast<int>(statusCharacter(reply, statusIndex + 1)));
    }
    case protocol::LineError::Timeout:
    // Timeout and None both fall through to the time-out text, as does any value the switch does
    // not name.
    case protocol::LineError::None: break;
    }
    return platform::loadString(ids::kIdsLineFailureTimeout);
}

}  // namespace

bool askRetryAfter(protocol::LineError error, const std::vector<std::uint8_t>& reply, int modelFamily) {
    // The result is true only for IDRETRY; closing the box any other way counts as Cancel.
    return platform::messageBox(failureText(error, reply, modelFamily),
                                platform::loadString(ids::kIdsLineFailureCaption), platform::MessageIcon::Warning,
                                platform::MessageButtons::RetryCancel) == platform::IDRETRY;
}

}  // namespace functions
