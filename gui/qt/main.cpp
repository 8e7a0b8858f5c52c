// zolvane: the desktop program. Qt runs the window system; the window layer's application
// runs inside Qt's loop through the Qt backend, and the program's one application object
// does the rest.
#include <QApplication>

#include "QtBackend.h"
#include "QtShell.h"
#include "app/CServiceApp.h"
#include "platform/Application.h"
#include "platform/Clock.h"
#include "sim/SimulatedPort.h"

// The program's one application object, created statically.
CServiceApp theApp;

int main(int argc, char** argv) {
    QApplication qtApp(argc, argv);
    QApplication::setApplicationName(QString::fromStdString(theApp.appName()));
    platform::qt::QtBackend backend(QApplication::font());
    platform::qt::QtShell shell(backend);
    platform::SteadyClock clock;
    platform::Application app(clock, backend, shell);
    // "sim:" port names attach the built-in simulated jukebox (demonstrations, training).
    sim::registerSimScheme();
    return theApp.run();
}
