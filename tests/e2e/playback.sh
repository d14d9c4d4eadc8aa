#!/bin/sh
# Listen end to end: the real program under Xvfb, playing through ALSA into a
# PulseAudio server with a null sink that this script starts for itself (the
# machine's shared test server is never stopped here).
#
#   playback.sh PROGRAM stall       the server stopped (SIGSTOP) during a
#                                   Listen: SIGTERM still ends the program
#   playback.sh PROGRAM late        the program started with no server: Listen
#                                   reports the missing device; a server is
#                                   started, and the next Listen plays
#   playback.sh PROGRAM terminate   SIGTERM during a Listen of a long field
#                                   ends the program, with status 0
#   playback.sh PROGRAM idle        2 s after a Listen the program's stream is
#                                   corked or gone; prints the server's CPU
#                                   time and wake-ups meanwhile
#
# The time from SIGTERM to the end of the program is printed, and checked
# against TIRAVO_E2E_END_LIMIT seconds (0.5 unless set). Exits with 77
# (skipped) when no X server or no sound server can be started.
set -u

program=${1:?usage: playback.sh PROGRAM stall|late|terminate|idle}
mode=${2:?usage: playback.sh PROGRAM stall|late|terminate|idle}
end_limit=${TIRAVO_E2E_END_LIMIT:-0.5}
# Generous: under the sanitizers the program starts several times slower.
deadline_main=60

# shellcheck source=lib.sh
. "$(dirname "$0")/lib.sh"
need_tools Xvfb xdotool xclip xdpyinfo timeout pulseaudio pactl
need_program "$program"
make_work
# A program left running at clean-up is killed at once.
program_grace=0
pulse=""
on_cleanup() {
    if [ -n "$pulse" ]; then
        kill -CONT "$pulse" 2>/dev/null
        kill "$pulse" 2>/dev/null
    fi
}
start_x_server
make_home

# The sound server is reached only on this script's own socket.
mkdir -p "$work/pulse"
chmod 700 "$work/pulse"
PULSE_RUNTIME_PATH=$work/pulse PULSE_STATE_PATH=$work/pulse
PULSE_SERVER=unix:$work/pulse/native
export PULSE_RUNTIME_PATH PULSE_STATE_PATH PULSE_SERVER

server_answers() { timeout 5 pactl info >/dev/null 2>&1; }
start_server() {
    pulseaudio -n --daemonize=no --exit-idle-time=-1 --disallow-exit \
        --use-pid-file=no --log-target=file:"$work/pulse/pulseaudio.log" \
        -L "module-null-sink sink_name=tiravo_null norewinds=1" \
        -L "module-native-protocol-unix auth-anonymous=1 socket=$work/pulse/native" \
        -L "module-always-sink" </dev/null >/dev/null 2>&1 &
    pulse=$!
    within 10 server_answers || skip "no PulseAudio server could be started"
    pactl set-default-sink tiravo_null >/dev/null 2>&1
}

# --- the program, up to its main window with the keyboard focus
start_and_find_main() {
    start_program "$program"
    started_program() { [ -s "$work/pid" ]; }
    within 10 started_program || fail "the program did not start"
    pid=$(cat "$work/pid")
    main=""
    find_main() {
        ended && fail "the program ended during its start-up (status $(cat "$work/status"))"
        main=$(timeout 10 xdotool search --onlyvisible --name '^Tiravo 2\.0$' 2>/dev/null | head -n 1)
        [ -n "$main" ]
    }
    within "$deadline_main" find_main || fail "no main window after ${deadline_main} s"
    has_focus() { [ "$(timeout 5 xdotool getwindowfocus 2>/dev/null)" = "$main" ]; }
    within 10 has_focus || fail "the main window does not have the keyboard focus"
}
windows() { timeout 10 xdotool search --onlyvisible --name '^Tiravo 2\.0$' 2>/dev/null | wc -l; }

# Types `text` into the upper field (which has the focus after start-up, or
# gets it with Shift+Tab from the Morse field after a Listen) and translates.
translate() {
    timeout 30 xdotool type --delay 20 "$1"
    timeout 10 xdotool key Return
}

listen() { timeout 10 xdotool key alt+o l; }

# The program's stream in the sound server: "playing", "corked" or "none".
stream_state() {
    timeout 5 pactl list sink-inputs 2>/dev/null | awk -v pid="$pid" '
        /^Sink Input #/ { corked = ""; mine = 0 }
        /Corked:/ { corked = $2 }
        /application.process.id = / { gsub(/"/, "", $3); if ($3 == pid) mine = 1 }
        /^$/ { if (mine) { print (corked == "yes" ? "corked" : "playing"); found = 1; exit } }
        END { if (!found && mine) print (corked == "yes" ? "corked" : "playing");
              else if (!found) print "none" }'
}
playing() { [ "$(stream_state)" = playing ]; }

# Sends SIGTERM and waits for the end; prints the time it took and checks it.
terminate_within_aim() {
    sent=$(now)
    kill -TERM "$pid"
    within 30 ended || fail "the program did not end within 30 s of SIGTERM ($1)"
    took=$(seconds_since "$sent")
    status=$(cat "$work/status")
    [ "$status" -eq 0 ] || fail "the program ended with status $status after SIGTERM ($1)"
    echo "SIGTERM $1: the program ended after $took s (status 0)"
    awk "BEGIN { exit !($took <= $end_limit) }" ||
        fail "the program took $took s to end after SIGTERM ($1), more than $end_limit s"
}

# A field that plays for about a minute.
long_text="paris paris paris paris paris paris paris paris paris paris"

case "$mode" in
stall)
    start_server
    start_and_find_main
    translate "$long_text"
    listen
    within 20 playing || fail "Listen did not start a stream in the sound server"
    sleep 1
    kill -STOP "$pulse"
    # Long enough for every buffer on the way to have run dry.
    sleep 1.5
    terminate_within_aim "with the sound server stopped"
    ;;
terminate)
    start_server
    start_and_find_main
    translate "$long_text"
    listen
    within 20 playing || fail "Listen did not start a stream in the sound server"
    sleep 2
    terminate_within_aim "during a Listen"
    ;;
late)
    start_and_find_main
    translate "e"
    before=$(windows)
    listen
    box_shown() { [ "$(windows)" -gt "$before" ]; }
    within 20 box_shown || fail "Listen without a sound server showed no error box"
    timeout 10 xdotool key Return
    box_gone() { [ "$(windows)" -eq "$before" ]; }
    within 10 box_gone || fail "the error box did not close"
    # No window manager runs here to give the focus back.
    has_focus || timeout 5 xdotool windowfocus "$main"
    within 10 has_focus || fail "the main window did not get the focus back"
    start_server
    listen
    heard() { [ "$(stream_state)" != none ]; }
    within 20 heard || fail "Listen after the server started made no stream there"
    echo "Listen without a server reported it; after the server started, Listen played"
    terminate_within_aim "after the late server"
    ;;
idle)
    start_server
    server_ticks() { awk '{ print $14 + $15 }' "/proc/$pulse/stat"; }
    server_switches() {
        cat /proc/"$pulse"/task/*/status 2>/dev/null |
            awk '/^voluntary_ctxt_switches/ { n += $2 } END { print n }'
    }
    # Over $1 seconds: the server's share of a core in % and its wake-ups/s.
    measure() {
        t0=$(server_ticks) s0=$(server_switches) m0=$(now)
        sleep "$1"
        t1=$(server_ticks) s1=$(server_switches) m1=$(now)
        hz=$(getconf CLK_TCK)
        awk "BEGIN { d = $m1 - $m0; printf \"%.1f %% of a core, %.0f wake-ups/s\", \
            100 * ($t1 - $t0) / $hz / d, ($s1 - $s0) / d }"
    }
    echo "sound server idle before the program: $(measure 3)"
    start_and_find_main
    translate "e"
    echo "none" | timeout 5 xclip -i -selection clipboard
    listen
    within 20 playing || fail "Listen did not start a stream in the sound server"
    # The field answers again once the sequence has ended: until then, the
    # keys are dropped.
    listened() {
        timeout 10 xdotool key ctrl+a ctrl+c
        [ "$(timeout 5 xclip -o -selection clipboard 2>/dev/null)" = "." ]
    }
    within 30 listened || fail "the Morse field did not answer after the Listen"
    sleep 2
    state=$(stream_state)
    [ "$state" != playing ] || fail "the program's stream still plays 2 s after the Listen"
    echo "2 s after the Listen the program's stream is $state"
    echo "sound server after the Listen: $(measure 5)"
    terminate_within_aim "while idle"
    ;;
*)
    echo "unknown mode $mode"
    exit 2
    ;;
esac
exit 0
