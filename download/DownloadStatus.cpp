/*
 * Keeps one process-wide download listener behind a mutex.
 */
#include "DownloadStatus.h"

#include <mutex>

namespace download {
namespace {

std::mutex g_lock;
DownloadListener g_listener;

}  // namespace

void setDownloadListener(DownloadListener listener) {
    std::lock_guard lock(g_lock);
    g_listener = std::move(listener);
}

void reportDownload(const DownloadReport& report) {
    // The listener is copied under the lock and called outside it, so a slow listener never holds
    // up setDownloadListener.
    DownloadListener listener;
    {
        std::lock_guard lock(g_lock);
        listener = g_listener;
    }
    if (listener) listener(report);
}

}  // namespace download
