// zolvane: the desktop program. Qt runs the window system; the window layer's application
// runs inside Qt's loop through the Qt backend, and the program's one application object
// does the rest.
#include <QApplication>

#include <cstdlib>
#include <cstring>
#include <iostream>

#include "QtBackend.h"
#include "QtShell.h"
#include "app/CServiceApp.h"
#include "platform/Application.h"
#include "platform/Clock.h"
#include "platform/Shell.h"
#include "sim/SimulatedPort.h"

// The program's one application object, created statically.
CServiceApp theApp;

namespace {

const char* const kUsage =
    "Usage: zolvane [--help] [--version]\n"
    "The jukebox service tool on the desktop. It uses the technician's profile,\n"
    "$ZOLVANE_PROFILE when set, else $XDG_CONFIG_HOME (or ~/.config)/tarquil-jukebox/\n"
    "tarquil-jukebox-service-application.ini (a profile that earlier versions kept in\n"
    "Tarquil Jukebox/Tarquil Jukebox Service Application.ini stays there), the same file\n"
    "as zolvane-cli (see zolvane-cli --help); Settings > Interface and Settings >\n"
    "Parameters store into it.\n"
    "It needs a display; without one run it as 'xvfb-run -a zolvane' or use zolvane-cli.\n"
    "\n"
    "Serial ports:\n"
    "  Root and the members of a port's group (usually dialout) can open it; add a user\n"
    "  with: sudo usermod -aG dialout USER, then log in again.\n";

bool hasDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::cout << kUsage;
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::cout << "zolvane " ZOLVANE_VERSION "\n";
            return 0;
        }
    }
    if (!hasDisplay()) {
        std::cerr << "zolvane: no display: the desktop program needs one. Run it under a virtual display:\n"
                     "    xvfb-run -a zolvane\n"
                     "or use the terminal front end, zolvane-cli (see zolvane-cli --help).\n";
        return 1;
    }
    QApplication qtApp(argc, argv);
    QApplication::setApplicationName(QString::fromStdString(theApp.appName()));
    platform::qt::QtBackend backend(QApplication::font());
    platform::qt::QtShell shell(backend);
    platform::SteadyClock clock;
    platform::Application app(clock, backend, shell);
    // "sim:" port names attach the built-in simulated jukebox (demonstrations, training).
    sim::registerSimScheme();
    // What the technician must know about the profile's file (unreadable, damaged).
    theApp.setProfileOptions({.createsFolder = false, .holdsWrites = false, .notice = [](const std::string& text) {
                                  std::cerr << "zolvane: " << text << "\n";
                                  platform::messageBox(text, theApp.appName(), platform::MessageIcon::Warning);
                              }});
    // Where it is kept, when that is the earlier place: on standard error, no box.
    theApp.setProfileNote([](const std::string& text) { std::cerr << "zolvane: " << text << "\n"; });
    return theApp.run();
}
