# The Debian packages: one per install component (package_components), so the serial tool
# does not pull in Java and Quillet does not pull in Qt. `cpack -G DEB` in the build folder
# makes them; dpkg-shlibdeps (dpkg-dev) finds the libraries the programs need.
set(CPACK_PACKAGE_NAME zolvane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Tarquil")
set(ZOLVANE_PACKAGE_CONTACT "Zolvane developers <zolvane@example.org>"
  CACHE STRING "Maintainer field of the Debian packages")
set(CPACK_PACKAGE_CONTACT "${ZOLVANE_PACKAGE_CONTACT}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES TRUE)
set(CPACK_COMPONENTS_ALL ${package_components})

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)

set(CPACK_DEBIAN_ZOLVANE_PACKAGE_NAME zolvane)
set(CPACK_DEBIAN_ZOLVANE_PACKAGE_SECTION utils)
set(CPACK_COMPONENT_ZOLVANE_DESCRIPTION "service tool for optical disc jukebox controllers
zolvane runs the service functions of jukebox controllers on a serial line: the
desktop program zolvane (in the desktop's menu), the same functions from a terminal
with zolvane-cli, and jukebox-sim, simulated jukebox devices on a pseudo-terminal.
.
Serial access needs the dialout group: add each user with
'usermod -aG dialout USER' and log in again (see
/usr/share/doc/zolvane/README.Debian).")

set(CPACK_DEBIAN_QUILLET_PACKAGE_NAME quillet)
set(CPACK_DEBIAN_QUILLET_PACKAGE_SECTION java)
set(CPACK_DEBIAN_QUILLET_PACKAGE_DEPENDS "default-jre-headless (>= 2:1.17) | java17-runtime-headless")
set(CPACK_COMPONENT_QUILLET_DESCRIPTION "SCSI pass-through for Java programs
Quillet gives Java programs the machine's SCSI adapters and units: the library
libQuillet.so and quillet.jar (/usr/share/java), whose command-line tool lists
the units and sends commands (java -jar /usr/share/java/quillet.jar list).
Commands need read and write access to the unit's /dev/sgN node, usually
the group disk.")

include(CPack)
