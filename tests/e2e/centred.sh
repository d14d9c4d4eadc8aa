#!/bin/sh
# Windows are centred on the screen by their whole frame, title bar
# included: the program runs on a real X server (Xvfb) under a window
# manager (openbox) that gives its windows a title bar, and the frames of the
# main window and of the settings dialog must sit in the middle of the
# screen.
#
#   centred.sh PROGRAM
#
# Exits with 77 (skipped) when no X server or window manager can be started.
set -u

program=${1:?usage: centred.sh PROGRAM}
deadline=60

# shellcheck source=lib.sh
. "$(dirname "$0")/lib.sh"
need_tools Xvfb openbox xdotool xprop xwininfo xdpyinfo timeout
need_program "$program"
make_work
wm=""
on_cleanup() { [ -n "$wm" ] && kill "$wm" 2>/dev/null; }
start_x_server
make_home

openbox --sm-disable >"$work/wm.log" 2>&1 &
wm=$!
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
within 15 wm_running || skip "no window manager could be started"

start_program "$program"

window_named() { timeout 10 xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1; }

# Prints the frame of window $1 as "x y width height", from its client area
# and the frame extents that the window manager gives it.
frame_of() {
    info=$(xwininfo -id "$1")
    x=$(echo "$info" | sed -n 's/.*Absolute upper-left X: *//p')
    y=$(echo "$info" | sed -n 's/.*Absolute upper-left Y: *//p')
    w=$(echo "$info" | sed -n 's/.*Width: *//p')
    h=$(echo "$info" | sed -n 's/.*Height: *//p')
    extents=$(xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.*= //p' | tr -d ' ')
    [ -n "$extents" ] || return 1
    left=$(echo "$extents" | cut -d, -f1)
    right=$(echo "$extents" | cut -d, -f2)
    top=$(echo "$extents" | cut -d, -f3)
    bottom=$(echo "$extents" | cut -d, -f4)
    echo "$((x - left)) $((y - top)) $((w + left + right)) $((h + top + bottom)) $top"
}

# True when the frame of window $1 is centred on the 1280 x 1024 screen
# (within a pixel) and has a title bar; sets $frame.
centred() {
    frame=$(frame_of "$1") || return 1
    set -- $frame
    [ "$5" -gt 5 ] || return 1 # a title bar
    dx=$((2 * $1 + $3 - 1280))
    dy=$((2 * $2 + $4 - 1024))
    [ "${dx#-}" -le 2 ] && [ "${dy#-}" -le 2 ]
}

main_up() { main=$(window_named '^Tiravo 2\.0$'); [ -n "$main" ]; }
within "$deadline" main_up || fail "no main window after ${deadline} s"
main_centred() { centred "$main"; }
within 10 main_centred || fail "the main window's frame (x y width height title) $frame is not centred"
echo "main window frame $frame"

# Options, Sound & separator: the settings dialog, a tool window.
has_focus() { [ "$(timeout 5 xdotool getwindowfocus 2>/dev/null)" = "$main" ]; }
within 10 has_focus || fail "the main window does not have the keyboard focus"
timeout 10 xdotool key alt+o
sleep 0.5
timeout 10 xdotool key s
dialog_up() { dialog=$(window_named '^Your preferences :$'); [ -n "$dialog" ]; }
within 20 dialog_up || fail "Options, Sound & separator opened no dialog"
dialog_centred() { centred "$dialog"; }
within 10 dialog_centred || fail "the settings dialog's frame (x y width height title) $frame is not centred"
echo "settings dialog frame $frame"
exit 0
