#pragma once
// The PV download's image on its way to the boot monitor: the send thread
// (CPV_V24_SendThread) takes the image line after line and writes each to the PV line in
// pieces of at most 254 bytes, without waiting for answers (the monitor paces the stream
// with XOFF/XON), until the image ends, the port goes or the stream is stopped. The
// progress goes to the image's dialog and, at each of its steps, to whoever drives the
// download (SendingImage); the end of the image is reported as WaitingForEnd.
//
// Threads: start and stop belong to the user-interface thread. The image and the line's
// sending are the send thread's from start until stop has returned.

#include <memory>

#include "CPV_V24_SendThread.h"

namespace download {

class ImageTransfer;
class PV_V24;

class PvImageStream {
public:
    PvImageStream(PV_V24& line, ImageTransfer& image) : m_line(line), m_image(image) {}
    ~PvImageStream() { stop(); }
    PvImageStream(const PvImageStream&) = delete;
    PvImageStream& operator=(const PvImageStream&) = delete;

    // Starts the send thread.
    void start();
    // Asks the send thread to end after the piece it is sending and waits for it,
    // dispatching messages meanwhile (it may be waiting for the progress dialog to take
    // its report).
    void stop();

    // Send thread: sends the next line of the image; false once there is none (or the
    // stream is stopped, or the port has gone).
    bool sendNextLine();

private:
    PV_V24& m_line;
    ImageTransfer& m_image;
    std::unique_ptr<CPV_V24_SendThread> m_thread;
};

}  // namespace download
