// zolvane: the desktop program. Qt runs the window system; the window layer's application
// runs inside Qt's loop through the Qt backend, and the program's one application object
// does the rest.
#include <QApplication>

#include <cstring>
#include <iostream>

#include "QtBackend.h"
#include "QtShell.h"
#include "app/CServiceApp.h"
#include "platform/Application.h"
#include "platform/Clock.h"
#include "sim/SimulatedPort.h"

// The program's one application object, created statically.
CServiceApp theApp;

namespace {

// What --help prints; the manual page is made from it.
constexpr const char* kUsage =
    "Usage: zolvane [--help] [WINDOW SYSTEM OPTION]...\n"
    "The service tool for optical disc jukebox controllers on a serial line, as a desktop\n"
    "program. The port is chosen in Settings > Interface; zolvane-cli runs the same\n"
    "functions from a terminal.\n"
    "\n"
    "Options:\n"
    "  --help           show this text\n"
    "  -platform NAME   the window system's own options are taken too (offscreen: no display)\n"
    "\n"
    "Environment:\n"
    "  ZOLVANE_PROFILE  the profile file to use in place of the usual one (under\n"
    "                   $XDG_CONFIG_HOME, or ~/.config without it)\n"
    "\n"
    "Serial ports:\n"
    "  Root and the members of a port's group (usually dialout) can open it; add a user\n"
    "  with: sudo usermod -aG dialout USER, then log in again.\n";

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
        std::cout << kUsage;
        return 0;
    }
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
