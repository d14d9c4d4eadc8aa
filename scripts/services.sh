# Helpers shared by the scripts that start services for the tests
# (start-sound-server.sh, start-print-server.sh), which source it.

# tiravo_end_process PID: ends a daemon the tests started: SIGTERM (and
# SIGCONT, for one a test has stopped with SIGSTOP), up to 5 s to go, then
# SIGKILL.
tiravo_end_process() {
    kill "$1" 2>/dev/null || true
    kill -CONT "$1" 2>/dev/null || true
    tiravo_waited=0
    while kill -0 "$1" 2>/dev/null && [ "$tiravo_waited" -lt 50 ]; do
        sleep 0.1
        tiravo_waited=$((tiravo_waited + 1))
    done
    kill -9 "$1" 2>/dev/null || true
}
