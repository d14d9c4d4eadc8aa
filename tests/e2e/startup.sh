#!/bin/sh
# The program end to end on a real X server (Xvfb): the splash comes first,
# without a title bar, then the main window "Tiravo 2.0" alone; a word typed
# into the upper field is translated with Enter, the Morse field's text comes
# back through the clipboard, and Program, Exit ends the program by itself
# with status 0.
#
#   startup.sh PROGRAM            the run described above
#   startup.sh PROGRAM terminate  SIGTERM while the splash is up ends the
#                                 program with status 0, the main window
#                                 never shown
#
# Exits with 77 (skipped) when no X server can be started. Set
# TIRAVO_E2E_SHOTS to a folder to keep screenshots of the splash and of the
# main window.
set -u

program=${1:?usage: startup.sh PROGRAM [terminate]}
mode=${2:-run}
# Generous: under the sanitizers the program starts several times slower.
deadline_main=60
deadline_exit=60

# shellcheck source=lib.sh
. "$(dirname "$0")/lib.sh"
need_tools Xvfb xdotool xclip xprop xdpyinfo timeout
need_program "$program"
make_work
start_x_server
make_home
start_program "$program"

visible_windows() { timeout 10 xdotool search --onlyvisible --class '^tiravo$' 2>/dev/null; }
main_window() { timeout 10 xdotool search --onlyvisible --name '^Tiravo 2\.0$' 2>/dev/null | head -n 1; }

# True when window $1 asks for no decorations: no title bar.
undecorated() {
    hints=$(xprop -id "$1" _MOTIF_WM_HINTS 2>/dev/null | sed -n 's/.*= //p')
    [ -n "$hints" ] || return 1
    flags=$(echo "$hints" | cut -d, -f1 | tr -d ' ')
    decorations=$(echo "$hints" | cut -d, -f3 | tr -d ' ')
    [ $((flags & 2)) -ne 0 ] && [ $((decorations)) -eq 0 ]
}

# --- the splash first: a window without title bar, the main window not yet
splash=""
main=""
tries=$((deadline_main * 10))
while [ "$tries" -gt 0 ] && [ -z "$main" ]; do
    ended && fail "the program ended during its start-up (status $(cat "$work/status"))"
    main=$(main_window)
    if [ -z "$main" ] && [ -z "$splash" ]; then
        for w in $(visible_windows); do
            if undecorated "$w"; then
                splash=$w
                splash_time=$(now)
                shot splash
            fi
        done
    fi
    [ -n "$splash" ] && [ "$mode" = terminate ] && break
    [ -n "$main" ] || sleep 0.1
    tries=$((tries - 1))
done

if [ "$mode" = terminate ]; then
    [ -n "$splash" ] || fail "no splash came up"
    kill -TERM "$(cat "$work/pid")"
    main_never_shown() {
        [ -z "$(main_window)" ] || fail "the main window was shown after SIGTERM"
        ended
    }
    within "$deadline_exit" main_never_shown ||
        fail "the program did not end within ${deadline_exit} s of SIGTERM"
    status=$(cat "$work/status")
    [ "$status" -eq 0 ] || fail "the program ended with status $status after SIGTERM"
    echo "SIGTERM during the splash ended the program with status 0"
    exit 0
fi

[ -n "$main" ] || fail "no visible window \"Tiravo 2.0\" after ${deadline_main} s"
[ -n "$splash" ] || fail "the main window came without a splash before it"
echo "splash $splash, then main window $main" \
    "$(awk "BEGIN { printf \"%.1f\", $(now) - $splash_time }") s later"

splash_gone() { ! visible_windows | grep -qx "$splash"; }
within 10 splash_gone || fail "the splash is still visible beside the main window"
shot main

# --- translate a word and read the Morse field back through the clipboard
# The main window has the keyboard focus, its caret in the upper field.
has_focus() { [ "$(timeout 5 xdotool getwindowfocus 2>/dev/null)" = "$main" ]; }
within 10 has_focus || fail "the main window does not have the keyboard focus"
timeout 10 xdotool type --delay 50 sos
timeout 10 xdotool key Return
expected="... --- ...  "
timeout 10 xdotool key Tab ctrl+a ctrl+c
clipboard_holds_morse() {
    got=$(timeout 5 xclip -o -selection clipboard 2>/dev/null)
    [ "$got" = "$expected" ]
}
within 15 clipboard_holds_morse || fail "the clipboard holds \"${got:-}\", not \"$expected\""
echo "translated \"sos\" to \"$got\""

# --- Program, Exit: Alt+P opens the menu, X chooses Exit
count_windows() { visible_windows | wc -l; }
before=$(count_windows)
timeout 10 xdotool key alt+p
menu_open() { [ "$(count_windows)" -gt "$before" ]; }
within 15 menu_open || fail "Alt+P opened no menu"
timeout 10 xdotool key x
within "$deadline_exit" ended || fail "the program did not end within ${deadline_exit} s of Exit"
status=$(cat "$work/status")
[ "$status" -eq 0 ] || fail "the program ended with status $status"
echo "Exit ended the program with status 0"
exit 0
