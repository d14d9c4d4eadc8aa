#!/bin/sh
# The About box end to end on a real X server (Xvfb): Help, About opens
# "Info..."; Escape leaves it open; a click on the link hands its address to
# the desktop's opener (a stand-in xdg-open, first on PATH, that writes down
# what it was given) and leaves the box open; a click on OK closes it and the
# main window is still there.
#
#   about.sh PROGRAM
#
# Exits with 77 (skipped) when no X server can be started. Set
# TIRAVO_E2E_SHOTS to a folder to keep a screenshot of the box.
set -u

program=${1:?usage: about.sh PROGRAM}
address="http://tiravo.example.org/"
# Generous: under the sanitizers the program starts several times slower.
deadline=60

# shellcheck source=lib.sh
. "$(dirname "$0")/lib.sh"
need_tools Xvfb xdotool xdpyinfo timeout
need_program "$program"
make_work
start_x_server
make_home

# The stand-in opener first on PATH.
mkdir -p "$work/bin"
cat >"$work/bin/xdg-open" <<EOF
#!/bin/sh
printf '%s\n' "\$*" >>"$work/opened"
EOF
chmod +x "$work/bin/xdg-open"
PATH=$work/bin:$PATH
export PATH

start_program "$program"

named() { timeout 10 xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1; }
main_up() { ! ended && [ -n "$(named '^Tiravo 2\.0$')" ]; }
within "$deadline" main_up || fail "no main window \"Tiravo 2.0\" after ${deadline} s"
main=$(named '^Tiravo 2\.0$')
has_focus() { [ "$(timeout 5 xdotool getwindowfocus 2>/dev/null)" = "$1" ]; }
within 10 has_focus "$main" || fail "the main window does not have the keyboard focus"

# --- Help, About: Alt+H opens the menu, A chooses About...
count_windows() { timeout 10 xdotool search --onlyvisible --class '^tiravo$' 2>/dev/null | wc -l; }
before=$(count_windows)
timeout 10 xdotool key alt+h
menu_open() { [ "$(count_windows)" -gt "$before" ]; }
within 15 menu_open || fail "Alt+H opened no menu"
timeout 10 xdotool key a
box_up() { [ -n "$(named '^Info\.\.\.$')" ]; }
within 15 box_up || fail "Help, About opened no window \"Info...\""
box=$(named '^Info\.\.\.$')
within 10 has_focus "$box" || fail "the About box does not have the keyboard focus"
shot about
echo "Help, About opened the About box ($box)"

# Escape is no way out.
timeout 10 xdotool key Escape
sleep 1
box_up || fail "Escape closed the About box"

# Window geometry: the client area's top left corner and its size.
eval "$(timeout 10 xdotool getwindowgeometry --shell "$box")"
[ "$WIDTH" -eq 434 ] && [ "$HEIGHT" -eq 239 ] ||
    fail "the About box is ${WIDTH} x ${HEIGHT}, not 434 x 239"
left=$X
top=$Y

# --- the link: below the notice, in the middle of the box. Its height
# depends on the tab row above the page; try a few rows, slowly enough that
# no two clicks make a double click.
opened() { [ -s "$work/opened" ]; }
for dy in 112 116 120 124 128 132 136 140; do
    timeout 10 xdotool mousemove "$((left + 170))" "$((top + dy))" click 1
    within 1 opened && break
done
within 10 opened || fail "a click on the link handed nothing to xdg-open"
got=$(head -n 1 "$work/opened")
[ "$got" = "$address" ] || fail "xdg-open was given \"$got\", not \"$address\""
[ "$(wc -l <"$work/opened")" -eq 1 ] || fail "the link opened more than once: $(cat "$work/opened")"
box_up || fail "the About box closed after the link was clicked"
echo "the link handed \"$got\" to xdg-open; the box stays open"

# --- OK: 75 x 36 at 179, 195
timeout 10 xdotool mousemove "$((left + 179 + 37))" "$((top + 195 + 18))" click 1
box_gone() { ! box_up; }
within 10 box_gone || fail "OK did not close the About box"
ended && fail "the program ended with the About box (status $(cat "$work/status"))"
[ -n "$(named '^Tiravo 2\.0$')" ] || fail "the main window went away with the About box"
echo "OK closed the About box; the main window is still there"
exit 0
