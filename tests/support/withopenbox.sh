#!/bin/sh
# Runs a test program on the X display of $DISPLAY (as xvfb-run gives it) under the window
# manager openbox: starts openbox, waits until it manages the screen, runs the program with
# QT_QPA_PLATFORM=xcb and LUMIVEX_WINDOW_MANAGER=openbox, then ends openbox and answers the
# program's exit status.  Where openbox is missing or does not start, the program runs without
# it and LUMIVEX_NO_WINDOW_MANAGER says why (its tests skip).
QT_QPA_PLATFORM=xcb
export QT_QPA_PLATFORM

if ! command -v openbox >/dev/null 2>&1; then
    LUMIVEX_NO_WINDOW_MANAGER="needs the window manager openbox (scripts/packages.txt)"
    export LUMIVEX_NO_WINDOW_MANAGER
    exec "$@"
fi

ready=$(mktemp -u "${TMPDIR:-/tmp}/lumivex-openbox.XXXXXX")
openbox --sm-disable --startup "touch $ready" >/dev/null 2>&1 &
wm=$!
tries=0
while [ ! -e "$ready" ] && [ $tries -lt 100 ] && kill -0 $wm 2>/dev/null; do
    sleep 0.1
    tries=$((tries + 1))
done
if [ -e "$ready" ]; then
    LUMIVEX_WINDOW_MANAGER=openbox
    export LUMIVEX_WINDOW_MANAGER
else
    LUMIVEX_NO_WINDOW_MANAGER="openbox did not start on $DISPLAY"
    export LUMIVEX_NO_WINDOW_MANAGER
fi
rm -f "$ready"

"$@"
status=$?
kill $wm 2>/dev/null
wait $wm 2>/dev/null
exit $status
