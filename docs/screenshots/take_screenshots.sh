#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Kelmora developers
#
# Retakes the window's pictures in this folder under a virtual display.
# Needs xvfb, xdotool and imagemagick; usage: xvfb-run -a -s "-screen 0 1024x900x24" docs/screenshots/take_screenshots.sh [build dir]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build="${1:-$here/../../build/dev}"
"$build/ui/kelmora" 2>/dev/null &
pid=$!
trap 'kill $pid' EXIT
sleep 2
window=$(xdotool search --name '^Kelmora$' | head -1)
snap() { sleep 0.6; import -window "$window" "$here/$1.png"; }
snap nearest
for page in series:s parallel:p divider:d about:a; do
  xdotool key --window "$window" "alt+${page#*:}"
  snap "${page%%:*}"
done
xdotool key --window "$window" alt+n
xdotool mousemove --window "$window" 120 120 click 3
sleep 0.8
# The menu is a window of its own: take the screen around both.
read -r x y < <(xdotool getwindowgeometry "$window" | awk '/Position/ {split($2, p, ","); print p[1], p[2]}')
import -window root -crop "420x420+$x+$y" "$here/menu.png"
xdotool key --window "$window" Escape
# The Network page: E192 alone, "1k234", four parts, whose widest lines bring the horizontal scroll bar.
xdotool key --window "$window" alt+w alt+2 alt+6
xdotool key --window "$window" ctrl+a
xdotool type --window "$window" 1k234
xdotool key --window "$window" alt+r Up
snap network
# A selected line of the Series page, E24 alone: the band picture beside it.
xdotool key --window "$window" alt+4 alt+2 alt+s
xdotool mousemove --window "$window" 260 68 click 1
snap band_picture
