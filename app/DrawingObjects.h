#pragma once
// Drawing objects that several windows share: created at start-up, released at exit.

#include "platform/Image.h"
#include "platform/Types.h"

namespace app {

struct DrawingObjects {
    // Channel list colouring of the trace window.
    platform::Color lightGrayBrush = 0;
    // Background of the main frame and of the trace window.
    platform::Image patternBrush;
    // 3-D frames of the trace window.
    platform::Color face3D = 0;
    platform::Color shadowPen = 0;
    platform::Color lightPen = 0;
    bool created = false;

    // Builds the objects; the pattern comes from the resource module's "PATTERN" bitmap.
    void create();
    void release();
};

// The program-wide set, empty until the application creates it.
DrawingObjects& drawingObjects();

}  // namespace app
