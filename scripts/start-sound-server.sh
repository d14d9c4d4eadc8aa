# Starts a PulseAudio sound server with a null sink for the tests, unless one
# is already reachable. Sourced by scripts/run-tests.sh
# (". scripts/start-sound-server.sh"): it exports PULSE_RUNTIME_PATH,
# PULSE_STATE_PATH and PULSE_SERVER for the tests, and defines
# tiravo_stop_sound_server, which stops the server if this script started it.
# A server that cannot be started is an error.
#
# ALSA's "default" device reaches the server through libasound2-plugins'
# 99-pulse.conf, which routes it to PulseAudio whenever a server answers.

. scripts/services.sh

tiravo_pulse_pid=""
tiravo_pulse_dir=""

tiravo_stop_sound_server() {
    if [ -n "$tiravo_pulse_pid" ]; then
        tiravo_end_process "$tiravo_pulse_pid"
        tiravo_pulse_pid=""
    fi
    if [ -n "$tiravo_pulse_dir" ]; then
        rm -rf "$tiravo_pulse_dir"
        tiravo_pulse_dir=""
    fi
}

tiravo_start_sound_server() {
    if pactl info >/dev/null 2>&1; then
        echo "start-sound-server: using the running sound server." >&2
        return 0
    fi

    tiravo_pulse_dir=$(mktemp -d /tmp/tiravo-pulse.XXXXXX) || return 1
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
            echo "start-sound-server: PulseAudio did not start:" >&2
            cat "$tiravo_pulse_dir/pulseaudio.log" >&2 2>/dev/null || true
            tiravo_stop_sound_server
            return 1
        fi
        sleep 0.1
    done
    pactl set-default-sink tiravo_null >/dev/null
    echo "start-sound-server: PulseAudio $tiravo_pulse_pid on $PULSE_SERVER, default sink tiravo_null." >&2
}

tiravo_start_sound_server
