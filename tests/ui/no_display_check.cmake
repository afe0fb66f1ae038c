# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Kelmora developers
# Starts the window with no display to be found: it must say so and end
# with status 1, not abort.
# cmake -DPROGRAM=... -P no_display_check.cmake
cmake_minimum_required(VERSION 3.25)
# Without these Qt has nothing to connect to; the timeout ends a window that
# opened after all.
execute_process(COMMAND "${CMAKE_COMMAND}" -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=QT_QPA_PLATFORM
                        --unset=XDG_SESSION_TYPE --unset=XDG_RUNTIME_DIR "${PROGRAM}"
                RESULT_VARIABLE status ERROR_VARIABLE err OUTPUT_QUIET TIMEOUT 30)
if(NOT status STREQUAL "1")
  message(FATAL_ERROR "status ${status}, not 1; standard error:\n${err}")
endif()
set(message "kelmora: no display; use kelmora-cli\n")
string(LENGTH "${message}" messageLength)
string(LENGTH "${err}" length)
set(tail "")
if(length GREATER_EQUAL messageLength)
  math(EXPR start "${length} - ${messageLength}")
  string(SUBSTRING "${err}" ${start} ${messageLength} tail)
endif()
if(NOT tail STREQUAL message)
  message(FATAL_ERROR "standard error does not end in \"${message}\":\n${err}")
endif()
