#include "DrawingObjects.h"

#include "resources/ids/ShellIds.h"
#include "platform/ResourceModule.h"

namespace app {

void DrawingObjects::create() {
    lightGrayBrush = platform::rgb(192, 192, 192);
    face3D = platform::rgb(192, 192, 192);
    shadowPen = platform::rgb(128, 128, 128);
    lightPen = platform::rgb(255, 255, 255);
    if (platform::ResourceModule* module = platform::resources()) {
        if (const ResBitmap* pattern = module->bitmap(ids::kPatternBitmap)) {
            patternBrush = platform::ResourceModule::decode(*pattern);
        }
    }
    created = true;
}

void DrawingObjects::release() { *this = DrawingObjects{}; }

DrawingObjects& drawingObjects() {
    // Never destroyed: the application object, a global, releases the set from its
    // destructor, which runs after function-local statics when the program leaves by
    // exit() (the window system does that when the display connection breaks).
    static DrawingObjects* const objects = new DrawingObjects;
    return *objects;
}

}  // namespace app
