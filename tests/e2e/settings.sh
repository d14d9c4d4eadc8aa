#!/bin/sh
# The settings kept between runs, end to end on a real X server (Xvfb):
#
# 1. A first run changes the variant to "  Inverted Morse", turns Track mode
#    off, picks the separator "|" and the first pause 0.2 s in the settings
#    dialog; Program, Exit ends it, and the settings file holds those values.
# 2. A second run translates "e" into "-||": the variant and the separator are
#    back. It changes nothing, and its Exit writes the same values again:
#    every one of them was back in its control.
# 3. A third run finds the quiz's length at 1 and sets it to 7; the quiz
#    window has no way to close without a window manager, so SIGTERM ends
#    the program, which saves as it ends. A fourth run finds the length 7.
# 4. With the settings file made read-only, Exit shows the error box and the
#    main window stays; once the file is writable again, Exit ends the
#    program.
#
#   settings.sh PROGRAM
#
# Exits with 77 (skipped) when no X server can be started.
set -u

program=${1:?usage: settings.sh PROGRAM}
deadline=60 # generous: under the sanitizers the program starts several times slower

# shellcheck source=lib.sh
. "$(dirname "$0")/lib.sh"
need_tools Xvfb xdotool xclip xdpyinfo timeout
need_program "$program"

make_work
chmod 755 "$work"
immutable=""
on_cleanup() { [ -n "$immutable" ] && chattr -i "$immutable" 2>/dev/null; }
on_fail() {
    if [ -s "$settings" ]; then
        echo "--- $settings"
        cat "$settings"
    fi
}
start_x_server
make_home
mkdir -p "$work/home/.config"
settings=$XDG_CONFIG_HOME/Vostrel/tiravo2.reg

windows_named() { timeout 10 xdotool search --onlyvisible --name "$1" 2>/dev/null; }
main_window() { windows_named '^Tiravo 2\.0$' | head -n 1; }
has_focus() { [ "$(timeout 5 xdotool getwindowfocus 2>/dev/null)" = "$1" ]; }
key() { timeout 10 xdotool key --delay 80 "$@"; }

# Starts the program ($@ before it: a command that runs it, such as setpriv)
# and waits for its main window to have the keyboard focus.
start() {
    start_program "$@" "$program"
    main=""
    found_main() {
        ended && fail "the program ended during its start-up (status $(cat "$work/status"))"
        main=$(main_window)
        [ -n "$main" ]
    }
    within "$deadline" found_main || fail "no main window after ${deadline} s"
    within 10 has_focus "$main" || fail "the main window does not have the keyboard focus"
}

# Program, Exit: Alt+P opens the menu, X chooses Exit.
choose_exit() {
    key alt+p
    sleep 0.5
    key x
}

exit_program() {
    choose_exit
    within "$deadline" ended || fail "the program did not end within ${deadline} s of Exit"
    status=$(cat "$work/status")
    [ "$status" -eq 0 ] || fail "the program ended with status $status"
}

stored() {
    sed -n "s/^\"$1\"=dword:\\([0-9a-f]*\\)\$/\\1/p" "$settings" 2>/dev/null
}

expect_stored() {
    for pair in "$@"; do
        name=${pair%%=*}
        want=${pair#*=}
        got=$(stored "$name")
        [ "$got" = "$want" ] || fail "\"$name\" is stored as '$got', not '$want'"
    done
}

# --- 1. change the settings, Exit
start
# The combo box comes after the two fields and Translate; Down picks the
# inverted variant as a user does.
key Tab Tab Tab Down
# Options, Track mode: the check mark goes.
key alt+o
sleep 0.5
key t
# Options, Sound & separator: the focus comes to the chosen separator,
# "space"; two steps to the left choose "|". Then the first slider, one step
# up, and Ok.
key alt+o
sleep 0.5
key s
dialog_up() { [ -n "$(windows_named '^Your preferences :$')" ]; }
within 15 dialog_up || fail "the settings dialog did not open"
dialog=$(windows_named '^Your preferences :$' | head -n 1)
within 10 has_focus "$dialog" || fail "the settings dialog does not have the keyboard focus"
key Left Left Tab Tab Right shift+Tab space
dialog_gone() { [ -z "$(windows_named '^Your preferences :$')" ]; }
within 15 dialog_gone || fail "Ok did not close the settings dialog"
within 10 has_focus "$main" || fail "the main window did not get the focus back"
exit_program
[ -s "$settings" ] || fail "Exit wrote no settings file at $settings"
expect_stored "Track mode=00000000" "Language=00000001" "Separator=00000001" \
    "Interval1=00000002" "Interval2=00000001"
echo "the first run stored its changes in $settings"
cp "$settings" "$work/first.reg"

# --- 2. everything is back
start
timeout 10 xdotool type --delay 50 e
key Return Tab ctrl+a ctrl+c
expected="-||"
clipboard_holds() {
    got=$(timeout 5 xclip -o -selection clipboard 2>/dev/null)
    [ "$got" = "$expected" ]
}
within 15 clipboard_holds || fail "\"e\" translated to \"${got:-}\", not \"$expected\""
exit_program
cmp -s "$settings" "$work/first.reg" || {
    diff "$work/first.reg" "$settings"
    fail "the second run did not store the values it had loaded"
}
echo "the second run had every value back: \"e\" gave \"$got\""

# --- 3. the quiz's length
terminate_program() {
    kill -TERM "$(cat "$work/pid")"
    within "$deadline" ended || fail "the program did not end within ${deadline} s of SIGTERM"
    status=$(cat "$work/status")
    [ "$status" -eq 0 ] || fail "the program ended with status $status after SIGTERM"
}
# Opens the quiz (Quiz, on the menu bar) and gives the length field's text.
quiz_length() {
    key alt+q
    quiz_up() {
        quiz=$(windows_named '^ Tiravo : The Quiz$' | head -n 1)
        [ -n "$quiz" ]
    }
    within 15 quiz_up || fail "Alt+Q opened no quiz window"
    within 10 has_focus "$quiz" || fail "the quiz window does not have the keyboard focus"
    # The length field, from the quiz window's form description.
    timeout 10 xdotool mousemove --window "$quiz" 106 115 click 1
    sleep 0.3
    printf '' | timeout 5 xclip -selection clipboard
    key ctrl+a ctrl+c
    length=""
    length_copied() {
        length=$(timeout 5 xclip -o -selection clipboard 2>/dev/null)
        [ -n "$length" ]
    }
    within 10 length_copied || fail "the length field's text did not reach the clipboard"
}
start
quiz_length
[ "$length" = 1 ] || fail "the quiz's length is \"$length\" in a run that never set it"
key ctrl+a
timeout 10 xdotool type --delay 50 7
terminate_program
expect_stored "Length=00000007" "Track mode=00000000" "Language=00000001" \
    "Separator=00000001" "Interval1=00000002"
start
quiz_length
[ "$length" = 7 ] || fail "the quiz's length came back as \"$length\", not 7"
terminate_program
expect_stored "Length=00000007" "Speed=fffffffb" "Selection=00000000"
echo "the quiz's length 7, saved at SIGTERM, was back in the next run"
cp "$settings" "$work/first.reg"

# --- 4. a settings file that cannot be written
runner=""
if chattr +i "$settings" 2>/dev/null; then
    immutable=$settings
    how="an immutable file (chattr +i)"
elif [ "$(id -u)" -ne 0 ]; then
    chmod a-w "$settings"
    how="a file without write permission"
elif command -v setpriv >/dev/null 2>&1; then
    # Root may write any file: run the program as nobody, the file root's.
    chown -R nobody "$work/home" "$work/runtime"
    chown root "$settings"
    chmod 644 "$settings"
    runner="setpriv --reuid=nobody --regid=nogroup --clear-groups --"
    how="a file of root's, the program run as nobody (setpriv)"
else
    skip "the settings file cannot be made read-only here"
fi
# shellcheck disable=SC2086
start $runner
choose_exit
error_box() { [ "$(windows_named '^Tiravo 2\.0$' | wc -l)" -ge 2 ]; }
within 15 error_box || fail "Exit with $how showed no error box"
sleep 1
ended && fail "the program ended although its settings could not be saved"
grep -q "Failed to set data for 'Track mode'" "$work/program.log" &&
    fail "the error went to stderr, not to the error box"
# The box's text is checked by the widget tests; here it is the box itself,
# modal over the main window, with the focus on its OK.
key Return
box_gone() { [ "$(windows_named '^Tiravo 2\.0$' | wc -l)" -eq 1 ]; }
within 15 box_gone || fail "the error box did not close"
[ "$(main_window)" = "$main" ] || fail "the main window did not stay open"
ended && fail "the program ended after the failed save"
cmp -s "$settings" "$work/first.reg" || fail "the read-only settings file changed"
if [ -n "$immutable" ]; then
    chattr -i "$settings"
    immutable=""
else
    chmod u+w "$settings"
    [ -n "$runner" ] && chown nobody "$settings"
fi
# Without a window manager, nobody hands the focus back to the main window.
has_focus "$main" || timeout 5 xdotool windowfocus --sync "$main" 2>/dev/null
within 10 has_focus "$main" || fail "the main window does not have the keyboard focus"
exit_program
echo "with $how, Exit showed the error and the window stayed; writable again, Exit ended it"
exit 0
