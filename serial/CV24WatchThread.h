#pragma once
// The watch thread of a serial port: waits for received characters (at most a second at a
// time, so it notices the end of the line within a second and uses no processor time while
// the line is quiet), reads them in chunks of at most 80 bytes into the port's receive
// buffer and calls the port's CommEvent() after each chunk. Runs while the port's connected
// flag is set; the port owns and deletes it.

#include "platform/Thread.h"

namespace serial {

class V24;

class CV24WatchThread final : public platform::Thread {
public:
    explicit CV24WatchThread(V24& owner) : m_owner(owner) {}
    ~CV24WatchThread() override;

protected:
    bool initInstance() override { return true; }
    int run() override;

private:
    V24& m_owner;
};

}  // namespace serial
