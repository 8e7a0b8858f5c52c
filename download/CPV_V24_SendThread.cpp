#include "CPV_V24_SendThread.h"

#include <thread>

#include "CPVDownload.h"

CPV_V24_SendThread::~CPV_V24_SendThread() = default;

int CPV_V24_SendThread::run() {
    while (!m_bStop.load() && m_pOwner->SendNextLine()) std::this_thread::yield();
    return 0;
}
