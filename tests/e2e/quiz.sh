#!/bin/sh
# The quiz end to end on a real X server (Xvfb) and a real sound server: the
# quiz window is opened from the main window's menu bar (Alt+Q), a sentence
# of six letters is generated at speed -1, its code is read back through the
# clipboard, and Hear is recorded from the PulseAudio null sink's monitor:
# every dash must last 395 ms and every dot 100 ms, within 3 ms, in the
# order of the code. SIGTERM then ends the program with status 0.
#
#   quiz.sh PROGRAM TONE_BURSTS
#
# Exits with 77 (skipped) when no X server can be started or no sound server
# answers.
set -u

program=${1:?usage: quiz.sh PROGRAM TONE_BURSTS}
bursts_tool=${2:?usage: quiz.sh PROGRAM TONE_BURSTS}
deadline_main=60
deadline_exit=60
tolerance_ms=3

# shellcheck source=lib.sh
. "$(dirname "$0")/lib.sh"
need_tools Xvfb xdotool xclip xdpyinfo timeout pactl parecord
need_program "$program"
[ -x "$bursts_tool" ] || { echo "FAILED: no tool at $bursts_tool"; exit 1; }
timeout 10 pactl info >/dev/null 2>&1 || skip "no sound server answers"
# The program gets a runtime folder of its own: name the server explicitly.
if [ -z "${PULSE_SERVER:-}" ]; then
    PULSE_SERVER=$(timeout 10 pactl info | sed -n 's/^Server String: //p')
    [ -n "$PULSE_SERVER" ] || skip "the sound server does not tell its address"
    case $PULSE_SERVER in /*) PULSE_SERVER="unix:$PULSE_SERVER" ;; esac
    export PULSE_SERVER
fi

make_work
recorder=""
on_cleanup() { [ -n "$recorder" ] && kill "$recorder" 2>/dev/null; }
start_x_server
make_home
start_program "$program"

window_named() { timeout 10 xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1; }
main_shown() {
    ended && fail "the program ended during its start-up"
    main=$(window_named '^Tiravo 2\.0$')
    [ -n "$main" ]
}
within "$deadline_main" main_shown || fail "no main window after ${deadline_main} s"
has_focus() { [ "$(timeout 5 xdotool getwindowfocus 2>/dev/null)" = "$1" ]; }
within 10 has_focus "$main" || fail "the main window does not have the keyboard focus"

# --- Quiz, on the menu bar itself
timeout 10 xdotool key alt+q
quiz_shown() {
    quiz=$(window_named '^ Tiravo : The Quiz$')
    [ -n "$quiz" ]
}
within 15 quiz_shown || fail "Alt+Q opened no window \" Tiravo : The Quiz\""
within 10 has_focus "$quiz" || fail "the quiz window does not have the keyboard focus"
echo "the quiz window $quiz opened from the menu bar"

# Points of the window's controls, from its form description (a margin of
# one pixel around the client area, no frame without a window manager).
click() {
    timeout 10 xdotool mousemove --window "$quiz" "$1" "$2" click 1
    sleep 0.3
}
length_edit="106 115"
speed_slider="251 59"
generate="265 110"
hear="66 167"
code_toggle="170 167"
code_field="170 325"

# Length 6; speed -1 (End: the fastest, 0; Left: one step slower).
# shellcheck disable=SC2086
click $length_edit
timeout 10 xdotool key ctrl+a
timeout 10 xdotool type --delay 50 6
# shellcheck disable=SC2086
click $speed_slider
timeout 10 xdotool key End Left

# --- Generate, and read the code back; a code without both a dot and a dash
# (six letters of dots only: rare) is generated again.
# shellcheck disable=SC2086
click $code_toggle
code=""
for attempt in 1 2 3 4 5; do
    # shellcheck disable=SC2086
    click $generate
    # shellcheck disable=SC2086
    click $code_field
    printf '' | timeout 5 xclip -selection clipboard
    timeout 10 xdotool key ctrl+a ctrl+c
    code_copied() {
        code=$(timeout 5 xclip -o -selection clipboard 2>/dev/null)
        [ -n "$code" ]
    }
    within 10 code_copied || fail "the code field's text did not reach the clipboard"
    case $code in *.*-* | *-*.*) break ;; esac
done
echo "generated, attempt $attempt: code \"$code\""
printf '%s' "$code" | grep -q '^[.-]*\( [.-][.-]*\)* *$' || fail "the code \"$code\" is not Morse"

# What Hear must play: a burst per dot and dash; and how long it takes at -1.
expected=$(printf '%s' "$code" | sed 's/[^.-]//g' | sed 's/-/395 /g; s/\./100 /g')
total_ms=$(printf '%s' "$code" | awk '{
    for (i = 1; i <= length($0); i++) {
        c = substr($0, i, 1)
        t += (c == "-") ? 100 + 395 : (c == ".") ? 100 + 100 : 100 + 100
    }
    print t + 2 * 200
}')

# --- record the null sink's monitor while Hear plays
streams() { timeout 5 pactl list short source-outputs 2>/dev/null | wc -l; }
before=$(streams)
parecord --latency-msec=10 --device=@DEFAULT_MONITOR@ --rate=44100 --channels=1 \
    --format=s16le --file-format=wav "$work/hear.wav" &
recorder=$!
recording() { [ "$(streams)" -gt "$before" ]; }
within 10 recording || fail "parecord did not start recording"
sleep 0.2
# shellcheck disable=SC2086
click $hear
sleep "$(awk "BEGIN { print $total_ms / 1000 + 2 }")"
kill -INT "$recorder"
wait "$recorder" 2>/dev/null
recorder=""

"$bursts_tool" "$work/hear.wav" >"$work/bursts" || fail "the recording could not be read"
count_expected=$(echo "$expected" | wc -w)
count_heard=$(wc -l <"$work/bursts")
[ "$count_heard" -eq "$count_expected" ] ||
    fail "heard $count_heard bursts, the code has $count_expected dots and dashes: $(tr '\n' ' ' <"$work/bursts")"
report=$(echo "$expected" | tr ' ' '\n' | grep . | paste -d ' ' - "$work/bursts" | awk -v tol="$tolerance_ms" '
    {
        d = $3 - $1; if (d < 0) d = -d
        if (d > tol) { bad = bad sprintf(" %s ms heard as %.2f ms at %.0f ms;", $1, $3, $2) }
        n[$1]++; sum[$1] += $3
        if (!($1 in lo) || $3 < lo[$1]) lo[$1] = $3
        if (!($1 in hi) || $3 > hi[$1]) hi[$1] = $3
    }
    END {
        for (k in n) printf "%s ms: %d bursts, %.2f to %.2f ms, mean %.2f ms\n", k, n[k], lo[k], hi[k], sum[k] / n[k]
        if (bad != "") { printf "OUT OF TOLERANCE:%s\n", bad; exit 1 }
    }') || fail "$report"
echo "$report"

# --- SIGTERM ends the program, the quiz still open, with status 0
kill -TERM "$(cat "$work/pid")"
within "$deadline_exit" ended || fail "the program did not end within ${deadline_exit} s of SIGTERM"
status=$(cat "$work/status")
[ "$status" -eq 0 ] || fail "the program ended with status $status"
echo "SIGTERM ended the program with status 0"
exit 0
