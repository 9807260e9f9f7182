# `cpack -G DEB` in a build folder (the release preset's) makes the Debian
# package from the install rules; dpkg-shlibdeps works out the libraries.
set(CPACK_PACKAGE_NAME garrison)
set(CPACK_PACKAGE_VENDOR "The Garrison developers")
# The maintainer's address is a setting; the default names no real mailbox.
set(GARRISON_PACKAGE_CONTACT "The Garrison developers <garrison@example.org>"
    CACHE STRING "Maintainer of the Debian package, as \"Name <address>\"")
set(CPACK_PACKAGE_CONTACT "${GARRISON_PACKAGE_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "idle military-base management game")
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
     "Soldiers arrive by airplane, check in at a reception, train in up to"
     "sixteen areas that pay money, and graduate. The player spends the money"
     "on upgrades and new areas, and the base keeps earning while the game is"
     "closed. The game also runs without a window, for scripted and recorded"
     "runs.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What the game opens at run time rather than links, so dpkg-shlibdeps
# cannot see it: the window's font, and the OpenGL library SDL loads.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libgl1")
include(CPack)
