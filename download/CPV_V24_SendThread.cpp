/*
 * Asks the owning stream for one line after another until none is left or a stop is requested.
 */
#include "CPV_V24_SendThread.h"

#include <thread>

#include "PvImageStream.h"

CPV_V24_SendThread::~CPV_V24_SendThread() = default;

int CPV_V24_SendThread::run() {
    while (!m_bStop.load() && m_pOwner->sendNextLine()) std::this_thread::yield();
    return 0;
}
