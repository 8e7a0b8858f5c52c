// The auto-detection's readers on any reply, and on replies built from an identification,
// a kind code and a probe text. Properties: every text is a piece of the data part
// (nothing outside it changes what is read) no longer than its field; texts written as a
// controller writes them read back the same.

#include <string>

#include "FuzzInput.h"
#include "ReplyFrames.h"
#include "functions/AutodetectReplies.h"

namespace {

using fuzz::Bytes;

void readAnyReply(const Bytes& frame) {
    const Bytes other = fuzz::outsideDataChanged(frame);
    const std::string_view data = protocol::ReplyFrame(frame).data();
    struct Reader {
        std::string (*read)(std::span<const std::uint8_t>);
        std::size_t length;
    };
    for (const Reader reader : {Reader{functions::readIdentification, 16}, Reader{functions::readKindCode, 6},
                                Reader{functions::readProbeText, 16}}) {
        const std::string text = reader.read(frame);
        fuzz::require(text == reader.read(other));
        fuzz::require(text.size() <= reader.length && (text.empty() || data.find(text) != std::string_view::npos));
    }
}

// Printable characters of the input, as many as `count`, blank-padded.
std::string field(fuzz::FuzzInput& input, std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) text += static_cast<char>(' ' + input.byte() % 95);
    return text;
}

void readBuiltReplies(fuzz::FuzzInput& input) {
    const std::string identification = field(input, 16);
    const std::string kind = field(input, 6);
    const std::string serial = field(input, 8);
    fuzz::require(functions::readIdentification(fuzz::replyFrame(protocol::kModelTessiva, identification)) ==
                  identification);
    fuzz::require(functions::readKindCode(fuzz::replyFrame(protocol::kModelVarnis, kind)) == kind);
    fuzz::require(functions::readProbeText(fuzz::replyFrame(protocol::kModelPellora, serial + identification)) ==
                  identification);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzInput input(data, size);
    if ((input.byte() & 1) != 0) {
        readBuiltReplies(input);
        return 0;
    }
    readAnyReply(Bytes(input.rest().begin(), input.rest().end()));
    return 0;
}
