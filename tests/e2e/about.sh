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

skip() { echo "SKIPPED: $*"; exit 77; }

for tool in Xvfb xdotool xdpyinfo timeout; do
    command -v "$tool" >/dev/null 2>&1 || skip "$tool is not installed"
done
[ -x "$program" ] || { echo "FAILED: no program at $program"; exit 1; }

work=$(mktemp -d)
xvfb=""
cleanup() {
    if [ -s "$work/pid" ] && [ ! -e "$work/status" ]; then
        kill "$(cat "$work/pid")" 2>/dev/null
        sleep 1
        kill -9 "$(cat "$work/pid")" 2>/dev/null
    fi
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

fail() {
    echo "FAILED: $*"
    if [ -s "$work/program.log" ]; then
        echo "--- program output"
        cat "$work/program.log"
    fi
    exit 1
}

shot() {
    if [ -n "${TIRAVO_E2E_SHOTS:-}" ] && command -v import >/dev/null 2>&1; then
        mkdir -p "$TIRAVO_E2E_SHOTS" && import -window root "$TIRAVO_E2E_SHOTS/$1.png"
    fi
}

# Polls `$@` every 0.1 s for up to $limit seconds; true once it succeeds.
within() {
    limit=$1
    shift
    tries=$((limit * 10))
    while [ "$tries" -gt 0 ]; do
        "$@" && return 0
        sleep 0.1
        tries=$((tries - 1))
    done
    return 1
}

# --- the X server, on a display it picks itself
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
display_known() { [ -s "$work/display" ] && grep -q '^[0-9][0-9]*$' "$work/display"; }
if ! within 15 display_known; then
    echo "--- Xvfb output"
    cat "$work/xvfb.log"
    skip "no X server could be started"
fi
DISPLAY=:$(cat "$work/display")
xdpyinfo_ok() { xdpyinfo >/dev/null 2>&1; }
export DISPLAY
within 10 xdpyinfo_ok || skip "the X server on $DISPLAY takes no connections"

# A home of its own, so that the run leaves nothing behind, and the stand-in
# opener first on PATH.
mkdir -p "$work/home" "$work/runtime" "$work/bin"
chmod 700 "$work/runtime"
cat >"$work/bin/xdg-open" <<EOF
#!/bin/sh
printf '%s\n' "\$*" >>"$work/opened"
EOF
chmod +x "$work/bin/xdg-open"
HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_RUNTIME_DIR=$work/runtime
QT_QPA_PLATFORM=xcb PATH=$work/bin:$PATH
export HOME XDG_CONFIG_HOME XDG_RUNTIME_DIR QT_QPA_PLATFORM PATH

# --- start the program; its status lands in $work/status when it ends
(
    "$program" >"$work/program.log" 2>&1 &
    echo $! >"$work/pid"
    wait $!
    echo $? >"$work/status"
) &
ended() { [ -s "$work/status" ]; }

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
