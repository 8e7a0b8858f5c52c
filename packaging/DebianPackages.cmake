# The Debian packages: one per install component (package_components, named as the
# packages are), so a headless machine gets the command line without Qt and Quillet
# pulls in neither Qt nor the service tool. `cpack -G DEB` in the build folder makes them;
# dpkg-shlibdeps (dpkg-dev) finds the libraries the programs need. The packages' own build
# is the "package" preset (dpkg-buildflags hardening); packaging/README.md says why CPack.
set(CPACK_PACKAGE_NAME zolvane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "the Zolvane developers")
set(ZOLVANE_PACKAGE_CONTACT "Zolvane developers <zolvane@example.org>"
  CACHE STRING "Maintainer field of the Debian packages")
set(CPACK_PACKAGE_CONTACT "${ZOLVANE_PACKAGE_CONTACT}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES TRUE)
set(CPACK_COMPONENTS_ALL ${package_components})

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SOURCE zolvane)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# A package that needs another of these depends on the same version of it.
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)
foreach(component IN LISTS package_components)
  string(TOUPPER ${component} upper)
  set(CPACK_DEBIAN_${upper}_PACKAGE_NAME ${component})
endforeach()

# Section, and description (summary line, then lines under 80 columns) of each package.
set(CPACK_DEBIAN_ZOLVANE-CLI_PACKAGE_SECTION utils)
set(CPACK_COMPONENT_ZOLVANE-CLI_DESCRIPTION "jukebox service tool for the terminal
zolvane-cli runs the service functions of optical disc jukebox controllers
on a serial line from a terminal: detection, event counters, self test,
reference positions, FRAM images, password reset and firmware downloads.
jukebox-sim simulates jukebox devices on a pseudo-terminal for training
and tests. Needs no graphical desktop.
.
Serial access needs the dialout group: add each user with
'usermod -aG dialout USER' and log in again (see
/usr/share/doc/zolvane-cli/README.Debian).")

set(CPACK_DEBIAN_ZOLVANE_PACKAGE_SECTION utils)
set(CPACK_COMPONENT_ZOLVANE_DEPENDS zolvane-cli)
set(CPACK_COMPONENT_ZOLVANE_DESCRIPTION "service tool for optical disc jukebox controllers
zolvane is the desktop program (in the desktop's menu) that runs the service
functions of jukebox controllers on a serial line: detection, event
counters, self test, reference positions, FRAM images, password reset,
firmware downloads and a trace of the serial traffic.")

set(CPACK_DEBIAN_LIBQUILLET-JNI_PACKAGE_SECTION java)
set(CPACK_COMPONENT_LIBQUILLET-JNI_DESCRIPTION "SCSI pass-through for Java programs (native library)
Quillet gives Java programs the machine's SCSI adapters and units. This
package holds its JNI library libQuillet.so in /usr/lib/jni, which the
Java machine finds on its library path; the classes are in libquillet-java.")

set(CPACK_DEBIAN_LIBQUILLET-JAVA_PACKAGE_SECTION java)
set(CPACK_DEBIAN_LIBQUILLET-JAVA_PACKAGE_ARCHITECTURE all)
set(CPACK_COMPONENT_LIBQUILLET-JAVA_DEPENDS libquillet-jni)
set(CPACK_DEBIAN_LIBQUILLET-JAVA_PACKAGE_RECOMMENDS "default-jre-headless (>= 2:1.17) | java17-runtime-headless")
set(CPACK_COMPONENT_LIBQUILLET-JAVA_DESCRIPTION "SCSI pass-through for Java programs
Quillet gives Java programs the machine's SCSI adapters and units:
/usr/share/java/quillet.jar, whose command-line tool lists the units and
sends commands (java -jar /usr/share/java/quillet.jar list). Commands need
read and write access to the unit's /dev/sgN node, usually the group disk.")

include(CPack)
