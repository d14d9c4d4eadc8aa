# Starts a CUPS daemon of its own for the tests: its configuration, spool,
# logs and socket in a temporary folder, never the system's, with one queue,
# "tiravo-pdf", that writes every job as a PDF file and is the default.
# Sourced by scripts/run-tests.sh (". scripts/start-print-server.sh"): it
# exports CUPS_SERVER (the daemon's socket) for the tests, and defines
# tiravo_stop_print_server, which stops the daemon and removes its folder; the
# caller runs it on exit. A daemon or queue that cannot be set up is an error.
# It installs nothing (scripts/install-deps.sh does).
#
# The queue's device is a file: each job replaces "page.pdf" in the folder
# that `lpstat -v tiravo-pdf` names, written through the generic PDF driver.

. scripts/services.sh

tiravo_print_dir=""
tiravo_cupsd_pid=""

tiravo_stop_print_server() {
    if [ -n "$tiravo_cupsd_pid" ]; then
        tiravo_end_process "$tiravo_cupsd_pid"
        tiravo_cupsd_pid=""
    fi
    if [ -n "$tiravo_print_dir" ]; then
        rm -rf "$tiravo_print_dir"
        tiravo_print_dir=""
    fi
}

tiravo_start_print_server() {
    tiravo_ppd=/usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd
    for tiravo_tool in cupsd lpadmin lpstat; do
        if ! command -v "$tiravo_tool" >/dev/null 2>&1; then
            echo "start-print-server: $tiravo_tool is not installed." >&2
            return 1
        fi
    done
    if [ ! -r "$tiravo_ppd" ]; then
        echo "start-print-server: no $tiravo_ppd (cups-filters)." >&2
        return 1
    fi

    tiravo_print_dir=$(mktemp -d /tmp/tiravo-cups.XXXXXX) || {
        tiravo_print_dir=""
        return 1
    }
    # The filters run as the daemon's own user, which must reach the folder.
    chmod 755 "$tiravo_print_dir"
    mkdir -p "$tiravo_print_dir/spool/tmp" "$tiravo_print_dir/cache" \
        "$tiravo_print_dir/state" "$tiravo_print_dir/log" "$tiravo_print_dir/ppd" \
        "$tiravo_print_dir/out"
    chmod 1777 "$tiravo_print_dir/spool/tmp"
    chmod 777 "$tiravo_print_dir/out"

    cat >"$tiravo_print_dir/cupsd.conf" <<EOF
Listen $tiravo_print_dir/cups.sock
LogLevel warn
Browsing No
BrowseLocalProtocols none
DefaultShared No
WebInterface No
PreserveJobHistory Yes
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  JobPrivateAccess all
  JobPrivateValues none
  SubscriptionPrivateAccess all
  SubscriptionPrivateValues none
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
EOF
    cat >"$tiravo_print_dir/cups-files.conf" <<EOF
ServerRoot $tiravo_print_dir
RequestRoot $tiravo_print_dir/spool
TempDir $tiravo_print_dir/spool/tmp
CacheDir $tiravo_print_dir/cache
StateDir $tiravo_print_dir/state
AccessLog $tiravo_print_dir/log/access_log
ErrorLog $tiravo_print_dir/log/error_log
PageLog $tiravo_print_dir/log/page_log
Printcap $tiravo_print_dir/printcap
ServerKeychain $tiravo_print_dir/ssl
CreateSelfSignedCerts no
FileDevice Yes
EOF

    cupsd -f -c "$tiravo_print_dir/cupsd.conf" -s "$tiravo_print_dir/cups-files.conf" \
        </dev/null >"$tiravo_print_dir/log/cupsd.out" 2>&1 &
    tiravo_cupsd_pid=$!
    CUPS_SERVER=$tiravo_print_dir/cups.sock
    export CUPS_SERVER

    tiravo_tries=0
    while ! lpstat -r >/dev/null 2>&1; do
        tiravo_tries=$((tiravo_tries + 1))
        if [ "$tiravo_tries" -ge 100 ] || ! kill -0 "$tiravo_cupsd_pid" 2>/dev/null; then
            echo "start-print-server: cupsd did not start:" >&2
            cat "$tiravo_print_dir/log/cupsd.out" "$tiravo_print_dir/log/error_log" >&2 2>/dev/null || true
            tiravo_stop_print_server
            return 1
        fi
        sleep 0.1
    done

    # A daemon that has just started may still drop the first requests.
    tiravo_tries=0
    until lpadmin -p tiravo-pdf -E -v "file://$tiravo_print_dir/out/page.pdf" \
        -P "$tiravo_ppd" >"$tiravo_print_dir/log/lpadmin.out" 2>&1 &&
        lpadmin -d tiravo-pdf >>"$tiravo_print_dir/log/lpadmin.out" 2>&1 &&
        [ "$(lpstat -d 2>/dev/null)" = "system default destination: tiravo-pdf" ]; do
        tiravo_tries=$((tiravo_tries + 1))
        if [ "$tiravo_tries" -ge 10 ]; then
            echo "start-print-server: the PDF queue could not be set up:" >&2
            cat "$tiravo_print_dir/log/lpadmin.out" "$tiravo_print_dir/log/error_log" >&2 \
                2>/dev/null || true
            tiravo_stop_print_server
            return 1
        fi
        sleep 0.5
    done
    echo "start-print-server: cupsd $tiravo_cupsd_pid on $CUPS_SERVER, default queue tiravo-pdf." >&2
}

tiravo_start_print_server
