#pragma once
// zolvane-cli events: reads the event display as the technician opens it and prints its
// clipboard text (or, with --json, the same data as one JSON object); --clear counters or
// --clear trace first gives the display's confirmed command and prints what the re-read
// shows.

#include "Command.h"

namespace cli {

Command eventsCommand();

}  // namespace cli
