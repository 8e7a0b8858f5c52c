/*
 * Decodes and encodes the Telnet layer of a network serial port, one byte at a time. feed drives a
 * state machine whose state_, verb_ and partial sub_ persist between calls, so a command or
 * subnegotiation cut across two reads resumes on the next. Data bytes go straight into the
 * caller's deque, negotiation verbs pass to negotiate, which updates the on-sets and queues
 * replies, and finished subnegotiations are returned. requestOurs and requestTheirs mark an option
 * on before the peer answers. escape and subnegotiate are stateless encoders that share the IAC
 * doubling rule.
 */
#include "TelnetStream.h"

namespace platform::comm {

using namespace telnet;

namespace {
// A subnegotiation longer than this is not one of ours; the rest of it is dropped so a
// peer cannot grow our memory.
constexpr std::size_t kMaxSubnegotiation = 64;
}  // namespace

TelnetStream::TelnetStream(std::set<std::uint8_t> ours, std::set<std::uint8_t> theirs)
    : ours_(std::move(ours)), theirs_(std::move(theirs)) {}

void TelnetStream::requestOurs(std::uint8_t option, std::vector<std::uint8_t>& out) {
    oursOn_.insert(option);
    out.insert(out.end(), {kIac, kWill, option});
}

void TelnetStream::requestTheirs(std::uint8_t option, std::vector<std::uint8_t>& out) {
    theirsOn_.insert(option);
    out.insert(out.end(), {kIac, kDo, option});
}

void TelnetStream::negotiate(std::uint8_t verb, std::uint8_t option, std::vector<std::uint8_t>& reply) {
    const auto answer = [&reply, option](std::uint8_t answerVerb) {
        reply.insert(reply.end(), {kIac, answerVerb, option});
    };
    // The same rule for our options (DO, DONT) and theirs (WILL, WONT).
    using Options = std::set<std::uint8_t>;
    const auto askedOn = [&](const Options& accepted, Options& on, std::uint8_t agree, std::uint8_t refuse) {
        // An option already on is not answered again, which stops two agreeing ends from echoing
        // WILL/DO forever; this also silences the peer's agreement to our own request, since
        // requestOurs already inserted the option.
        if (on.contains(option)) return;
        if (accepted.contains(option)) {
            on.insert(option);
            answer(agree);
        } else {
            answer(refuse);
        }
    };
    const auto askedOff = [&](Options& on, std::uint8_t agree) {
        // Only an option that was on gets an answer: the peer refusing our request (say WONT after
        // our DO) erases it and is answered with DONT, while a request to turn off something
        // already off is ignored.
        if (on.erase(option) != 0) answer(agree);
    };
    switch (verb) {
    case kDo:
        // Recorded for DO and DONT alike, even when negotiate sends nothing, so oursAnswered can
        // report that the peer replied to requestOurs.
        oursAnswered_.insert(option);
        askedOn(ours_, oursOn_, kWill, kWont);
        return;
    case kDont:
        oursAnswered_.insert(option);
        askedOff(oursOn_, kWont);
        return;
    case kWill: askedOn(theirs_, theirsOn_, kDo, kDont); return;
    case kWont: askedOff(theirsOn_, kDont); return;
    default: return;
    }
}

TelnetStream::Decoded TelnetStream::feed(std::span<const std::uint8_t> in, std::deque<std::uint8_t>& data) {
    Decoded decoded;
    for (const std::uint8_t byte : in) {
        switch (state_) {
        case State::Data:
            if (byte == kIac) {
                state_ = State::Command;
            } else {
                data.push_back(byte);
            }
            break;
        case State::Command:
            if (byte == kIac) {
                data.push_back(kIac);
                state_ = State::Data;
            } else if (byte == kWill || byte == kWont || byte == kDo || byte == kDont) {
                verb_ = byte;
                state_ = State::Option;
            } else if (byte == kSb) {
                // The byte after SB is taken as the option, and the rest as payload.
                sub_ = {};
                subHasOption_ = false;
                state_ = State::Sub;
            } else {
                // NOP, go-ahead, break, interrupt and the like carry nothing for a serial line.
                state_ = State::Data;
            }
            break;
        case State::Option:
            negotiate(verb_, byte, decoded.reply);
            state_ = State::Data;
            break;
        case State::Sub:
            if (byte == kIac) {
                state_ = State::SubCommand;
            } else if (!subHasOption_) {
                sub_.option = byte;
                subHasOption_ = true;
            } else if (sub_.payload.size() < kMaxSubnegotiation) {
                sub_.payload.push_back(byte);
            }
            break;
        case State::SubCommand:
            if (byte == kSe) {
                // An IAC SB IAC SE with no option byte is discarded.
                if (subHasOption_) decoded.subnegotiations.push_back(std::move(sub_));
                state_ = State::Data;
            } else {
                // IAC IAC inside is a payload 0xFF; any other byte after IAC is a broken
                // subnegotiation: keep reading it until its end.
                if (byte == kIac && subHasOption_ && sub_.payload.size() < kMaxSubnegotiation) {
                    sub_.payload.push_back(kIac);
                }
                state_ = State::Sub;
            }
            break;
        }
    }
    return decoded;
}

void TelnetStream::escape(std::span<const std::uint8_t> data, std::vector<std::uint8_t>& out) {
    for (const std::uint8_t byte : data) {
        out.push_back(byte);
        // Example: data 41 FF goes out as 41 FF FF, which feed on the other end turns back into 41
        // FF.
        if (byte == kIac) out.push_back(kIac);
    }
}

void TelnetStream::subnegotiate(std::uint8_t option, std::span<const std::uint8_t> payload,
                                std::vector<std::uint8_t>& out) {
    out.insert(out.end(), {kIac, kSb, option});
    escape(payload, out);
    out.insert(out.end(), {kIac, kSe});
}

}  // namespace platform::comm
