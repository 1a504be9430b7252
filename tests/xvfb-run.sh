#!/usr/bin/env bash
# Runs one test command on a private Xvfb display, optionally inside its own session bus with
# the accessibility bus, and with a window manager, then tears everything down.
# usage: xvfb-run.sh [--dbus] [--wm] -- command [args...]
# TARVELLO_XVFB_SCREEN sets the screen's size and depth (default 1280x1024x24).
set -uo pipefail

use_dbus=0
use_wm=0
while (($#)); do
    case "$1" in
    --dbus) use_dbus=1 ;;
    --wm) use_wm=1 ;;
    --) shift; break ;;
    *) break ;;
    esac
    shift
done

if ((use_dbus)) && [[ -z "${TARVELLO_IN_DBUS:-}" ]]; then
    flags=(--dbus)
    ((use_wm)) && flags+=(--wm)
    TARVELLO_IN_DBUS=1 exec dbus-run-session -- "$0" "${flags[@]}" -- "$@"
fi

xvfb_pid=""
wm_pid=""
atspi_pid=""
cleanup() {
    [[ -n "$wm_pid" ]] && kill "$wm_pid" 2>/dev/null
    [[ -n "$atspi_pid" ]] && kill "$atspi_pid" 2>/dev/null
    [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null
    wait 2>/dev/null
}
trap cleanup EXIT

# -displayfd lets Xvfb pick a free display number and tell us which.
fifo=$(mktemp -u)
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 "${TARVELLO_XVFB_SCREEN:-1280x1024x24}" -nolisten tcp 3>"$fifo" 2>/dev/null &
xvfb_pid=$!
read -r -t 20 display_number <"$fifo"
rm -f "$fifo"
if [[ -z "${display_number:-}" ]]; then
    echo "xvfb-run.sh: Xvfb did not start" >&2
    exit 1
fi
export DISPLAY=":$display_number"
export QT_QPA_PLATFORM=xcb

if ((use_dbus)); then
    if [[ -x /usr/libexec/at-spi-bus-launcher ]]; then
        /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
        atspi_pid=$!
        sleep 0.3
    fi
    export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
fi

if ((use_wm)); then
    openbox --sm-disable >/dev/null 2>&1 &
    wm_pid=$!
    sleep 0.3
fi

"$@"
rc=$?
exit $rc
