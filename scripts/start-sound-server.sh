# Starts a PulseAudio sound server with a null sink for the tests, unless one
# is already reachable. Sourced by scripts/run-tests.sh (". scripts/start-sound-server.sh"):
# it exports PULSE_RUNTIME_PATH and PULSE_SERVER for the tests and never exits
# its caller; when no server can be started it prints a note and the sound
# tests skip themselves.
#
# ALSA's "default" device reaches the server through libasound2-plugins'
# 99-pulse.conf, which routes it to PulseAudio whenever a server answers.
# The server keeps running after the tests; the next run uses it again.

tiravo_start_sound_server() {
    if ! command -v pactl >/dev/null 2>&1 || ! command -v pulseaudio >/dev/null 2>&1; then
        echo "start-sound-server: pulseaudio or pactl missing; sound tests will be skipped." >&2
        return 0
    fi
    if pactl info >/dev/null 2>&1; then
        echo "start-sound-server: using the running sound server." >&2
        return 0
    fi
    # A server that an earlier run started and left running.
    for tiravo_pulse_dir in /tmp/tiravo-pulse.*; do
        if [ -S "$tiravo_pulse_dir/native" ] \
            && PULSE_SERVER="unix:$tiravo_pulse_dir/native" pactl info >/dev/null 2>&1; then
            PULSE_RUNTIME_PATH=$tiravo_pulse_dir
            PULSE_STATE_PATH=$tiravo_pulse_dir
            PULSE_SERVER="unix:$tiravo_pulse_dir/native"
            export PULSE_RUNTIME_PATH PULSE_STATE_PATH PULSE_SERVER
            pactl set-default-sink tiravo_null >/dev/null 2>&1 || true
            echo "start-sound-server: using the server on $PULSE_SERVER." >&2
            return 0
        fi
    done

    tiravo_pulse_dir=$(mktemp -d /tmp/tiravo-pulse.XXXXXX) || {
        echo "start-sound-server: no temporary directory; sound tests will be skipped." >&2
        return 0
    }
    PULSE_RUNTIME_PATH=$tiravo_pulse_dir
    PULSE_STATE_PATH=$tiravo_pulse_dir
    PULSE_SERVER="unix:$tiravo_pulse_dir/native"
    export PULSE_RUNTIME_PATH PULSE_STATE_PATH PULSE_SERVER

    pulseaudio -n --daemonize=no --exit-idle-time=-1 --disallow-exit \
        --use-pid-file=no --log-target=file:"$tiravo_pulse_dir/pulseaudio.log" \
        -L "module-null-sink sink_name=tiravo_null norewinds=1" \
        -L "module-native-protocol-unix auth-anonymous=1 socket=$tiravo_pulse_dir/native" \
        -L "module-always-sink" \
        </dev/null >/dev/null 2>&1 &
    tiravo_pulse_pid=$!

    tiravo_tries=0
    while ! pactl info >/dev/null 2>&1; do
        tiravo_tries=$((tiravo_tries + 1))
        if [ "$tiravo_tries" -ge 50 ] || ! kill -0 "$tiravo_pulse_pid" 2>/dev/null; then
            echo "start-sound-server: PulseAudio did not start (see $tiravo_pulse_dir/pulseaudio.log); sound tests will be skipped." >&2
            kill "$tiravo_pulse_pid" 2>/dev/null || true
            unset PULSE_SERVER
            return 0
        fi
        sleep 0.1
    done
    pactl set-default-sink tiravo_null >/dev/null 2>&1 || true
    echo "start-sound-server: PulseAudio $tiravo_pulse_pid on $PULSE_SERVER, default sink tiravo_null." >&2
    return 0
}

tiravo_start_sound_server
