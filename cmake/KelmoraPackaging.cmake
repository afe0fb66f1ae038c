# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Kelmora developers

# Install layout and the Debian package. The programs, the desktop entry, the
# metainfo and the icon carry their own install rules (cli/, ui/); this adds
# the manual page and the package description.
install(FILES ${PROJECT_SOURCE_DIR}/docs/man/kelmora-cli.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(CPACK_PACKAGE_NAME kelmora)
set(CPACK_PACKAGE_VENDOR "The Kelmora developers")
set(CPACK_PACKAGE_CONTACT "The Kelmora developers <devel@kelmora.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Kelmora lists the standard resistor values (E6 to E192) nearest to a desired\n"
    "resistance, pairs whose series or parallel combination comes close to it,\n"
    "the resistors of voltage dividers with a wanted ratio and output resistance,\n"
    "and the best networks of up to four resistors. It gives the colour bands and\n"
    "SMD codes of a value and the worst case of a result with real parts.\n"
    "It comes as a desktop window and as a command-line program.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The library dependencies (Qt, the C++ run-time) come from dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(KELMORA_UI)
  # The window's layout font; without it Qt falls back to a wider face.
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation")
  # Without a platform plugin the window cannot open.
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-qpa-plugins")
endif()

include(CPack)
