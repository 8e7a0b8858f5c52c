// zolvane: the desktop program. Qt runs the window system; the window layer's application
// runs inside Qt's loop through the Qt backend, and the program's one application object
// does the rest.
#include <QApplication>

#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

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
    "Usage: zolvane [--profile FILE] [--help] [--version]\n"
    "The jukebox service tool on the desktop. It uses the technician's profile,\n"
    "$ZOLVANE_PROFILE when set, else $XDG_CONFIG_HOME (or ~/.config)/tarquil-jukebox/\n"
    "tarquil-jukebox-service-application.ini (a profile that earlier versions kept in\n"
    "Tarquil Jukebox/Tarquil Jukebox Service Application.ini stays there), the same file\n"
    "as zolvane-cli (see zolvane-cli --help); Settings > Interface and Settings >\n"
    "Parameters store into it.\n"
    "It needs a display; without one run it as 'xvfb-run -a zolvane' or use zolvane-cli.\n"
    "\n"
    "Options:\n"
    "  --profile FILE  use FILE as the profile, as zolvane-cli --profile does\n"
    "  --help, -h      show this help and end\n"
    "  --version       show the version and end\n"
    "Qt's own options (-platform, -style, ...) are taken as Qt takes them; any other\n"
    "argument is refused.\n"
    "\n"
    "Serial ports:\n"
    "  Root and the members of a port's group (usually dialout) can open it; add a user\n"
    "  with: sudo usermod -aG dialout USER, then log in again.\n";

// Refuses an argument of the command line, the way zolvane-cli does.
int refused(const std::string& why) {
    std::cerr << "zolvane: " << why << "\nTry 'zolvane --help'.\n";
    return 2;
}

bool hasDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    // The program's own options are taken out of the command line; Qt's own options (one
    // dash) are left to Qt. A long option the program does not know is refused, so a
    // mistyped one never starts the program on another profile than the technician meant.
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            return 0;
        }
        if (arg == "--version") {
            std::cout << "zolvane " ZOLVANE_VERSION "\n";
            return 0;
        }
        if (arg == "--profile" || arg.rfind("--profile=", 0) == 0) {
            const bool joined = arg != "--profile";
            if (!joined && i + 1 == argc) return refused("--profile needs a FILE");
            const std::string file = joined ? arg.substr(std::strlen("--profile=")) : argv[++i];
            if (file.empty()) return refused("--profile needs a FILE");
            setenv("ZOLVANE_PROFILE", file.c_str(), 1);
            continue;
        }
        if (arg.rfind("--", 0) == 0) return refused("unknown option '" + arg + "'");
        argv[kept++] = argv[i];
    }
    argc = kept;
    argv[argc] = nullptr;
    if (!hasDisplay()) {
        std::cerr << "zolvane: no display: the desktop program needs one. Run it under a virtual display:\n"
                     "    xvfb-run -a zolvane\n"
                     "or use the terminal front end, zolvane-cli (see zolvane-cli --help).\n";
        return 1;
    }
    QApplication qtApp(argc, argv);
    // What Qt did not take either is no argument of this program.
    if (argc > 1) return refused("unexpected argument '" + std::string(argv[1]) + "'");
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
