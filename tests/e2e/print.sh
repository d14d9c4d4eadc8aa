#!/bin/sh
# Printing end to end on a real X server (Xvfb) and a real CUPS daemon.
#
#   print.sh PROGRAM            a queue of this test's own, writing PDF files,
#                               is the default printer: two words are typed
#                               and translated, Options, Print opens the print
#                               dialog, both boxes are ticked and Print is
#                               pressed twice. Each press is one job of one
#                               page holding the text, the heading, the Morse
#                               code and the footer, in that order; the
#                               dialog stays open.
#   print.sh PROGRAM nodefault  no print system at all: Print shows "There is
#                               no default printer currently selected." in
#                               the error box, and the dialog stays open.
#
# The first run needs the CUPS daemon of scripts/start-print-server.sh
# (CUPS_SERVER); without it, or without an X server, the test is skipped
# (exit 77).
set -u

program=${1:?usage: print.sh PROGRAM [nodefault]}
mode=${2:-print}
# Generous: under the sanitizers the program starts several times slower.
deadline_main=60
deadline=30

# shellcheck source=lib.sh
. "$(dirname "$0")/lib.sh"
need_tools Xvfb xdotool xclip xdpyinfo timeout
if [ "$mode" = print ]; then
    need_tools lpadmin lpstat pdftotext pdfinfo
    [ -n "${CUPS_SERVER:-}" ] || skip "no print server (CUPS_SERVER is not set)"
    timeout 10 lpstat -r >/dev/null 2>&1 || skip "the print server on $CUPS_SERVER does not answer"
fi
need_program "$program"

make_work
# The print daemon's filters run as its own user and write into out/.
chmod 755 "$work"
queue=tiravo-e2e-$$
on_cleanup() {
    if [ "$mode" = print ]; then
        timeout 10 lpadmin -x "$queue" >/dev/null 2>&1
    fi
}

# --- a home of its own; in it, the default printer of this run
make_home
mkdir -p "$work/home/.cups" "$work/out"
chmod 777 "$work/out"
unset PRINTER LPDEST
if [ "$mode" = print ]; then
    timeout 20 lpadmin -p "$queue" -E -v "file://$work/out/page.pdf" \
        -P /usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd >/dev/null 2>&1 ||
        fail "the queue $queue could not be set up on $CUPS_SERVER"
    echo "Default $queue" >"$work/home/.cups/lpoptions"
    [ "$(timeout 10 lpstat -d)" = "system default destination: $queue" ] ||
        fail "$queue is not the default printer: $(timeout 10 lpstat -d 2>&1)"
else
    CUPS_SERVER=$work/no-cups.sock
    export CUPS_SERVER
fi

start_x_server
start_program "$program"

named() { timeout 10 xdotool search --onlyvisible --name "$1" 2>/dev/null; }
main_window() { named '^Tiravo 2\.0$' | head -n 1; }
print_dialog() { named '^Print\.\.\.$' | head -n 1; }
focused() { [ "$(timeout 5 xdotool getwindowfocus 2>/dev/null)" = "$1" ]; }

main=""
found_main() {
    ended && fail "the program ended during its start-up (status $(cat "$work/status"))"
    main=$(main_window)
    [ -n "$main" ]
}
within "$deadline_main" found_main || fail "no main window after ${deadline_main} s"
main_focused() { focused "$main"; }
within 10 main_focused || fail "the main window does not have the keyboard focus"

# --- the fields: a text and its Morse code
timeout 10 xdotool type --delay 50 "sos here"
timeout 10 xdotool key Return
# As printed, blanks squeezed: "... --- ...  .... . .-. .  " in the field.
morse="... --- ... .... . .-. ."

# --- Options, Print: the dialog comes up with the focus on "the text"
timeout 10 xdotool key alt+o
sleep 1
timeout 10 xdotool key p
dialog=""
found_dialog() {
    dialog=$(print_dialog)
    [ -n "$dialog" ]
}
within "$deadline" found_dialog || fail "Options, Print showed no window \"Print...\""
dialog_focused() { focused "$dialog"; }
within 10 dialog_focused || fail "the print dialog does not have the keyboard focus"
dialog_open() { [ "$(print_dialog)" = "$dialog" ]; }

if [ "$mode" = nodefault ]; then
    # Tick "the text", then Print.
    timeout 10 xdotool key space Tab Tab space
    box=""
    found_box() {
        for w in $(named '^Tiravo 2\.0$'); do
            [ "$w" != "$main" ] && box=$w && return 0
        done
        return 1
    }
    within "$deadline" found_box || fail "Print with no print system showed no error box"
    box_focused() { focused "$box"; }
    within 10 box_focused || fail "the error box does not have the keyboard focus"
    # Its message is selectable: a click on it, then select all and copy. The
    # clicks go down the middle of the box, above its button row.
    expected="There is no default printer currently selected."
    box_says() { timeout 5 xclip -o -selection clipboard 2>/dev/null | grep -qxF "$expected"; }
    eval "$(timeout 10 xdotool getwindowgeometry --shell "$box")"
    copied=no
    y=8
    while [ "$y" -lt $((HEIGHT - 30)) ] && [ "$copied" = no ]; do
        timeout 10 xdotool mousemove --window "$box" $((WIDTH / 2)) "$y" click 1
        timeout 10 xdotool key ctrl+a ctrl+c
        within 2 box_says && copied=yes
        y=$((y + 6))
    done
    [ "$copied" = yes ] ||
        fail "the error box says \"$(timeout 5 xclip -o -selection clipboard 2>/dev/null)\", not \"$expected\""
    echo "the error box says \"$expected\""
    timeout 10 xdotool key Return
    box_gone() { ! named '^Tiravo 2\.0$' | grep -qx "$box"; }
    within 10 box_gone || fail "OK did not close the error box"
    dialog_open || fail "the print dialog closed after the error"
    echo "the print dialog is still open"
else
    completed() { timeout 10 lpstat -W completed -o "$queue" 2>/dev/null | grep -c "^$queue-"; }
    jobs_done() { [ "$(completed)" -ge "$1" ]; }

    # Checks the page of the last job: one page, the lines in order, the
    # footer last.
    check_page() {
        pages=$(pdfinfo "$work/out/page.pdf" 2>/dev/null | sed -n 's/^Pages: *//p')
        [ "$pages" = 1 ] || fail "job $1 printed ${pages:-no} pages, not 1"
        pdftotext -layout "$work/out/page.pdf" "$work/page.txt" ||
            fail "pdftotext could not read job $1"
        # The lines as printed, blank ones and the form feed left out.
        tr -d '\f' <"$work/page.txt" | sed 's/[[:space:]]*$//; s/^[[:space:]]*//' |
            tr -s ' ' | grep -v '^$' >"$work/lines.txt"
        printf '%s\n' "sos here" "Translation (Morse code):" "$morse" "Created with Tiravo 2.0" \
            >"$work/expected.txt"
        diff "$work/expected.txt" "$work/lines.txt" >"$work/diff.txt" ||
            fail "job $1 printed other lines: $(cat "$work/diff.txt")"
        echo "job $1: one page, $(wc -l <"$work/lines.txt") lines in order, the footer last"
    }

    # Tick both boxes, then Print; the focus stays on Print.
    timeout 10 xdotool key space Tab space Tab space
    within "$deadline" jobs_done 1 || fail "Print gave no finished job on $queue"
    check_page 1
    dialog_open || fail "the print dialog closed after printing"
    rm -f "$work/out/page.pdf"

    timeout 10 xdotool key space
    within "$deadline" jobs_done 2 || fail "the second Print gave no second job on $queue"
    check_page 2
    [ "$(completed)" -eq 2 ] || fail "two presses gave $(completed) jobs"
    dialog_open || fail "the print dialog closed after the second print"
    echo "two presses gave two jobs; the print dialog is still open"
fi

# --- the program ends cleanly when told to
kill -TERM "$(cat "$work/pid")"
within "$deadline" ended || fail "the program did not end within ${deadline} s of SIGTERM"
status=$(cat "$work/status")
[ "$status" -eq 0 ] || fail "the program ended with status $status"
exit 0
