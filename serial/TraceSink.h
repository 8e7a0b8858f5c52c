#pragma once
// Where a line hands the trace records of the bytes it receives: the trace window's
// receive channel and the command line's trace log implement it. Records are handed over
// in the order received, one call each, on the line's serial watch thread; the sink owns
// each record from then on and brings it to its own thread itself.

#include "TraceRecord.h"

namespace serial {

class TraceSink {
public:
    virtual ~TraceSink() = default;
    virtual void AddRecord(TraceRecord record) = 0;
};

}  // namespace serial
