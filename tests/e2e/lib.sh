# What the end-to-end scripts share, sourced after `set -u`:
#
#   . "$(dirname "$0")/lib.sh"
#   need_tools Xvfb xdotool xdpyinfo timeout
#   need_program "$program"
#   make_work        # $work, removed with all the script started on exit
#   start_x_server   # Xvfb on a display of its own, $DISPLAY
#   make_home        # $HOME, XDG_CONFIG_HOME, XDG_RUNTIME_DIR inside $work
#   start_program "$program"
#
# A script that starts more (a window manager, a sound server, a print
# queue) redefines on_cleanup after sourcing this file to stop it, and one
# that has more to show when it fails, on_fail.

# The process id of the X server, once started.
xvfb=""
# Whole seconds the program has to end on SIGTERM at clean-up before it is
# killed; 0 kills it at once.
program_grace=1

# skip MESSAGE: the test cannot run here; exits with 77.
skip() {
    echo "SKIPPED: $*"
    exit 77
}

# fail MESSAGE: the test failed; prints the program's output, then what
# on_fail adds, and exits with 1.
fail() {
    echo "FAILED: $*"
    if [ -s "$work/program.log" ]; then
        echo "--- program output"
        cat "$work/program.log"
    fi
    on_fail
    exit 1
}

# on_fail: prints what else helps to understand a failure; called by fail.
# Redefine it after sourcing this file.
on_fail() { :; }

# need_tools TOOL...: skips the test unless every TOOL is on PATH.
need_tools() {
    for tool in "$@"; do
        command -v "$tool" >/dev/null 2>&1 || skip "$tool is not installed"
    done
}

# need_program PROGRAM: fails unless PROGRAM is an executable file.
need_program() {
    [ -x "$1" ] || {
        echo "FAILED: no program at $1"
        exit 1
    }
}

# within LIMIT COMMAND...: polls COMMAND every 0.1 s for up to LIMIT (whole)
# seconds; true once it succeeds.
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

# now: prints the time in seconds, with its fraction.
now() { date +%s.%N; }

# seconds_since TIME: prints the seconds since TIME (from now), to 0.01 s.
seconds_since() { awk "BEGIN { printf \"%.2f\", $(now) - $1 }"; }

# shot NAME: with TIRAVO_E2E_SHOTS set to a folder, keeps a screenshot of the
# whole screen there as NAME.png (when ImageMagick's import is installed).
shot() {
    if [ -n "${TIRAVO_E2E_SHOTS:-}" ] && command -v import >/dev/null 2>&1; then
        mkdir -p "$TIRAVO_E2E_SHOTS" && import -window root "$TIRAVO_E2E_SHOTS/$1.png"
    fi
}

# on_cleanup: stops what the script itself started; called on exit after the
# program has been stopped and before the X server is. Redefine it after
# sourcing this file.
on_cleanup() { :; }

# cleanup: on exit, stops the program if it still runs, then what the script
# started (on_cleanup), then the X server, and removes $work.
cleanup() {
    if [ -s "$work/pid" ] && [ ! -e "$work/status" ]; then
        if [ "$program_grace" -gt 0 ]; then
            kill "$(cat "$work/pid")" 2>/dev/null
            within "$program_grace" ended
        fi
        ended || kill -9 "$(cat "$work/pid")" 2>/dev/null
    fi
    on_cleanup
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}

# make_work: creates the temporary folder $work for the run and sets the
# traps that clean up when the script ends, however it ends.
make_work() {
    work=$(mktemp -d)
    trap cleanup EXIT
    trap 'exit 1' INT TERM HUP
}

# start_x_server: starts Xvfb (1280 x 1024) on a display it picks itself and
# exports DISPLAY; skips the test when none starts or it takes no connections.
start_x_server() {
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
    xvfb=$!
    if ! within 15 display_known; then
        echo "--- Xvfb output"
        cat "$work/xvfb.log"
        skip "no X server could be started"
    fi
    DISPLAY=:$(cat "$work/display")
    export DISPLAY
    within 10 xdpyinfo_ok || skip "the X server on $DISPLAY takes no connections"
}

# display_known: true once Xvfb has written the number of its display.
display_known() { [ -s "$work/display" ] && grep -q '^[0-9][0-9]*$' "$work/display"; }

# xdpyinfo_ok: true when the X server on $DISPLAY takes a connection.
xdpyinfo_ok() { xdpyinfo >/dev/null 2>&1; }

# make_home: a home and runtime folder of the run's own in $work, so that the
# run leaves nothing behind, and Qt on X; exports HOME, XDG_CONFIG_HOME,
# XDG_RUNTIME_DIR and QT_QPA_PLATFORM.
make_home() {
    mkdir -p "$work/home" "$work/runtime"
    chmod 700 "$work/runtime"
    HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_RUNTIME_DIR=$work/runtime
    QT_QPA_PLATFORM=xcb
    export HOME XDG_CONFIG_HOME XDG_RUNTIME_DIR QT_QPA_PLATFORM
}

# start_program [COMMAND...] PROGRAM: starts PROGRAM (through COMMAND, such
# as setpriv, if given) in the background, its output in $work/program.log,
# its process id in $work/pid, and its exit status in $work/status once it
# ends; what an earlier run left there goes first.
start_program() {
    rm -f "$work/pid" "$work/status"
    (
        "$@" >"$work/program.log" 2>&1 &
        echo $! >"$work/pid"
        wait $!
        echo $? >"$work/status"
    ) &
}

# ended: true once the program has ended.
ended() { [ -s "$work/status" ]; }
