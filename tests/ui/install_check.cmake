# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Kelmora developers
# Installs the build into a scratch prefix and checks what a desktop needs.
# cmake -DBUILD_DIR=... -DPREFIX=... -DBINDIR=... -DDATADIR=... -DMANDIR=... -P install_check.cmake
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${status}")
endif()
set(expected
    ${BINDIR}/kelmora
    ${BINDIR}/kelmora-cli
    ${DATADIR}/applications/org.kelmora.Kelmora.desktop
    ${DATADIR}/metainfo/org.kelmora.Kelmora.metainfo.xml
    ${DATADIR}/icons/hicolor/32x32/apps/kelmora.png
    ${MANDIR}/man1/kelmora-cli.1)
foreach(path IN LISTS expected)
  if(NOT EXISTS "${PREFIX}/${path}")
    message(FATAL_ERROR "not installed: ${path}")
  endif()
endforeach()

# The desktop entry names the installed program and icon.
file(STRINGS "${PREFIX}/${DATADIR}/applications/org.kelmora.Kelmora.desktop" entry)
foreach(line "Exec=kelmora" "Icon=kelmora")
  if(NOT line IN_LIST entry)
    message(FATAL_ERROR "desktop entry lacks ${line}")
  endif()
endforeach()

find_program(DESKTOP_FILE_VALIDATE desktop-file-validate)
if(DESKTOP_FILE_VALIDATE)
  execute_process(COMMAND "${DESKTOP_FILE_VALIDATE}" "${PREFIX}/${DATADIR}/applications/org.kelmora.Kelmora.desktop"
                  RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "desktop-file-validate refused the desktop entry")
  endif()
endif()
find_program(APPSTREAMCLI appstreamcli)
if(APPSTREAMCLI)
  execute_process(COMMAND "${APPSTREAMCLI}" validate --no-net "${PREFIX}/${DATADIR}/metainfo/org.kelmora.Kelmora.metainfo.xml"
                  RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "appstreamcli refused the metainfo")
  endif()
endif()
