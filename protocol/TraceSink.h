#pragma once
// The lines hand their trace records to the trace window's receive channel (serial/).

#include "TraceRecord.h"
#include "serial/TraceSink.h"

namespace protocol {

using serial::TraceSink;

}  // namespace protocol
