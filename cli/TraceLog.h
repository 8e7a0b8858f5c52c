#pragma once
// The serial log of zolvane-cli's --trace: every trace record a line hands over becomes
// one text line, as the trace window shows its rows: the sequence number, the bytes in
// hexadecimal and the text part. Lines may hand records over from their watch threads.

#include <functional>
#include <mutex>
#include <string>

#include "serial/TraceSink.h"

namespace cli {

class TraceLog final : public serial::TraceSink {
public:
    // `write` gets each line without its line end.
    explicit TraceLog(std::function<void(const std::string&)> write);

    void AddRecord(serial::TraceRecord record) override;

    static std::string lineOf(const serial::TraceRecord& record);

private:
    std::mutex mutex_;
    std::function<void(const std::string&)> write_;
};

}  // namespace cli
