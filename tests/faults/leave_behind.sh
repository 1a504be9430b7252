#!/usr/bin/env bash
# What a session of the program leaves behind. Runs the real program as a user would, with a
# fresh HOME, XDG directories and TMPDIR and nothing else of the test's environment, inside the
# session bus and window manager that tests/xvfb-run.sh --dbus --wm provides: opens every
# window from the toolbar, computes in the calculator, closes each window and then the main
# window. Checks that the program exits with 0, that no file or directory appeared under the
# fresh directories, and that none of its processes outlives it.
#
# Sessions: "online", where the pages load (the site is a local server the program reaches
# through http_proxy; each page sends a cookie and cacheable answers, and has scripts that would
# store local storage and IndexedDB and then raise alert boxes without end, which must not run);
# "offline", with the site's host as built (not resolvable here); "opengl", online on a desktop
# whose user asked Qt for OpenGL (QT_XCB_GL_INTEGRATION=xcb_glx), so that the program renders
# with OpenGL rather than in software; and "sigterm", "sigint", "sighup": online, ended by that
# signal (kill, Ctrl+C in a terminal, logout) while a reference window is open, which must end
# the program as closing it does.
#
# usage: leave_behind.sh <tarvello executable> [online|offline|opengl|sigterm|sigint|sighup ...]
set -uo pipefail

program=$1
shift
sessions=("$@")
((${#sessions[@]})) || sessions=(online offline opengl sigterm)
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/tarvello-leave-behind.XXXXXX")
site_pid=""

# Also called from command substitutions: failures are kept in a file, not a variable.
fail() {
    echo "FAIL: $*" >&2
    echo "$*" >>"$work/failures"
    echo . >>"$work/failure-count"
}

cleanup() {
    [[ -n "$site_pid" ]] && kill "$site_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# The window manager's client windows whose title (_NET_WM_NAME) matches the extended regular
# expression $1. (xdotool search walks the whole window tree and gives up when a window goes
# while it looks, as Qt's short-lived helper windows do.)
windows_named() {
    local id name
    for id in $(xprop -root _NET_CLIENT_LIST 2>/dev/null | grep -o '0x[0-9a-fA-F]*'); do
        name=$(xprop -id "$id" _NET_WM_NAME 2>/dev/null |
            sed -n 's/^_NET_WM_NAME(UTF8_STRING) = "\(.*\)"$/\1/p')
        [[ "$name" =~ $1 ]] && echo "$((id))"
    done
}

# Waits up to $2 seconds for a shown window whose title matches $1 and prints its id.
window_named() {
    local pattern=$1 limit=${2:-60} id
    for ((i = 0; i < limit * 5; i++)); do
        id=$(windows_named "$pattern" | head -n 1)
        if [[ -n "$id" ]]; then
            echo "$id"
            return 0
        fi
        sleep 0.2
    done
    return 1
}

# Waits up to 30 seconds until no shown window's title matches $1.
window_gone() {
    for ((i = 0; i < 150; i++)); do
        [[ -z "$(windows_named "$1")" ]] && return 0
        sleep 0.2
    done
    return 1
}

# Waits up to 60 seconds for a line of the site's request log.
site_asked() {
    for ((i = 0; i < 600; i++)); do
        grep -qxF "$1" "$site_log" 2>/dev/null && return 0
        sleep 0.1
    done
    return 1
}

# Closes a window through the window manager, as Alt+F4 does, and waits until it is gone.
close_window() {
    local id=$1 pattern=$2
    xdotool windowactivate --sync "$id" >/dev/null 2>&1
    xdotool key --clearmodifiers alt+F4
    window_gone "$pattern" || fail "$session: window '$pattern' did not close"
}

# Clicks a toolbar button (x, y in the main window's client area) and waits for its window.
# The main window is looked up afresh each time: with OpenGL, Qt makes its native window anew
# once the page pane's browser is there.
open_from_toolbar() {
    local x=$1 y=$2 pattern=$3 id main
    if ! main=$(window_named '^Tarvello$' 30); then
        fail "$session: the main window is gone"
        return 1
    fi
    xdotool windowactivate --sync "$main" >/dev/null 2>&1
    xdotool mousemove --window "$main" "$x" "$y" click 1
    if ! id=$(window_named "$pattern" 30); then
        fail "$session: the toolbar at ($x, $y) did not open '$pattern'"
        return 1
    fi
    echo "$id"
}

# What the page of a reference window must have done before it is closed: online, the page's
# picture has reported it loaded; offline the engine had its time.
page_done() {
    if [[ "$session" != offline ]]; then
        site_asked "/report?loaded=%2Fqzr%2F$1" || fail "$session: /qzr/$1 never loaded"
    else
        sleep 3
    fi
}

clipboard() {
    timeout 5 xclip -o -selection clipboard 2>/dev/null
}

use_calculator() {
    local id
    id=$(open_from_toolbar 68 17 '^重量计算$') || return
    xdotool windowactivate --sync "$id" >/dev/null 2>&1
    # Round bar: Tab from the shape list to the diameter, then the length, then the results
    # (Tab into a result selects it; Ctrl+C copies it).
    xdotool key Tab
    xdotool type 10
    xdotool key Tab
    xdotool type 2
    xdotool key Tab ctrl+c
    local unit total
    unit=$(clipboard)
    xdotool key Tab ctrl+c
    total=$(clipboard)
    [[ "$unit" == 0.6230 && "$total" == 1.2460 ]] ||
        fail "$session: the calculator showed '$unit' and '$total' for d=10, L=2 (want 0.6230, 1.2460)"
    close_window "$id" '^重量计算$'
}

use_reference_window() {
    local x=$1 caption=$2 page=$3 id
    id=$(open_from_toolbar "$x" 17 "^$caption\$") || return
    page_done "$page"
    close_window "$id" "^$caption\$"
}

use_about() {
    local id
    id=$(open_from_toolbar 399 17 '^关于') || return
    close_window "$id" '^关于'
}

# Every process whose environment carries this session's token: the program and whatever it
# started, wherever it went (another session or process group included).
marked_processes() {
    grep -lsaF "TARVELLO_LEAVE_BEHIND_TOKEN=$token" /proc/[0-9]*/environ 2>/dev/null |
        cut -d/ -f3 | while read -r p; do
            [[ -r /proc/$p/stat ]] && ps -o pid=,stat=,args= -p "$p" 2>/dev/null
        done
}

run_session() {
    session=$1
    local fresh=$work/$session
    local dirs=(home config cache data state runtime tmp)
    for d in "${dirs[@]}"; do mkdir -p "$fresh/$d"; done
    chmod 700 "$fresh/runtime"
    token=$session-$$-$RANDOM$RANDOM
    site_log=$work/$session-site.log
    : >"$site_log"

    local signal=""
    [[ "$session" == sig* ]] && signal=${session#sig}
    local extra=()
    [[ "$session" == opengl ]] && extra+=(QT_XCB_GL_INTEGRATION=xcb_glx)
    if [[ "$session" != offline ]]; then
        python3 "$here/proxy_site.py" "$work/$session-port" "$site_log" &
        site_pid=$!
        for ((i = 0; i < 100; i++)); do
            [[ -s "$work/$session-port" ]] && break
            sleep 0.1
        done
        extra+=("http_proxy=http://127.0.0.1:$(cat "$work/$session-port")")
    fi

    # A desktop's environment, nothing of the test's (no QT_QPA_PLATFORM, no QT_QUICK_BACKEND).
    env -i PATH="$PATH" DISPLAY="$DISPLAY" DBUS_SESSION_BUS_ADDRESS="$DBUS_SESSION_BUS_ADDRESS" \
        USER="$(id -un)" LOGNAME="$(id -un)" SHELL=/bin/bash LANG=C.UTF-8 \
        XDG_SESSION_TYPE=x11 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
        HOME="$fresh/home" XDG_CONFIG_HOME="$fresh/config" XDG_CACHE_HOME="$fresh/cache" \
        XDG_DATA_HOME="$fresh/data" XDG_STATE_HOME="$fresh/state" \
        XDG_RUNTIME_DIR="$fresh/runtime" TMPDIR="$fresh/tmp" \
        TARVELLO_LEAVE_BEHIND_TOKEN="$token" "${extra[@]}" \
        setsid "$program" >"$work/$session-stdout" 2>"$work/$session-stderr" &
    local pid=$!
    echo "$session: program started as $pid"

    if ! window_named '^Tarvello$' 60 >/dev/null; then
        fail "$session: the main window never appeared"
    elif [[ -n "$signal" ]]; then
        site_asked "/report?loaded=%2Fqzr%2Findex.htm" || fail "$session: the start page never loaded"
        # Ended from outside while a modal window is open and its page has loaded.
        open_from_toolbar 299 17 '^化学成分$' >/dev/null && page_done CFDZ.htm
        kill "-${signal^^}" "$pid"
    else
        [[ "$session" != offline ]] && { site_asked "/report?loaded=%2Fqzr%2Findex.htm" ||
            fail "$session: the start page never loaded"; }
        use_calculator
        use_reference_window 179 牌号对照 ZWDZ.htm
        use_reference_window 299 化学成分 CFDZ.htm
        use_about
        close_window "$(window_named '^Tarvello$' 5)" '^Tarvello$'
    fi

    # The program must end by itself once its main window is closed (or the signal came).
    local exited=0
    for ((i = 0; i < 600; i++)); do
        kill -0 "$pid" 2>/dev/null || { exited=1; break; }
        sleep 0.1
    done
    if ((exited)); then
        wait "$pid"
        local rc=$?
        ((rc == 0)) || fail "$session: the program exited with $rc"
    else
        fail "$session: the program did not end after ${signal:+SIG${signal^^}}${signal:-its main window was closed}"
    fi

    # Its processes end with it (a moment's grace for the engine's helpers to notice).
    local survivors=""
    for ((i = 0; i < 50; i++)); do
        survivors=$( (ps -o pid=,stat=,args= -s "$pid" 2>/dev/null; marked_processes) | sort -u)
        [[ -z "$survivors" ]] && break
        sleep 0.1
    done
    if [[ -n "$survivors" ]]; then
        fail "$session: processes outlived the program:"$'\n'"$survivors"
        # Ours to end: by their ids, now the test has seen them.
        for p in $(awk '{print $1}' <<<"$survivors"); do kill -KILL "$p" 2>/dev/null; done
    fi

    local left
    left=$(cd "$fresh" && find . -mindepth 2 | sort)
    [[ -z "$left" ]] || fail "$session: files or directories left behind:"$'\n'"$left"
    local extra
    extra=$(cd "$fresh" && find . -mindepth 1 -maxdepth 1 | sort | tr '\n' ' ')
    [[ "$extra" == "./cache ./config ./data ./home ./runtime ./state ./tmp " ]] ||
        fail "$session: the fresh directories changed: $extra"

    if [[ -n "$site_pid" ]]; then
        grep -q '^/report?stored=' "$site_log" && fail "$session: a page's script ran"
        kill "$site_pid" 2>/dev/null
        wait "$site_pid" 2>/dev/null
        site_pid=""
        echo "$session: pages asked for: $(grep -c '^/qzr/' "$site_log")," \
            "loaded: $(grep -c '^/report?loaded=' "$site_log")"
    fi
    if [[ -s "$work/$session-stdout" || -s "$work/$session-stderr" ]]; then
        echo "$session: the program printed:"
        cat "$work/$session-stdout" "$work/$session-stderr" | sed 's/^/    /'
    fi
}

for s in "${sessions[@]}"; do
    run_session "$s"
done

if [[ -s "$work/failure-count" ]]; then
    echo "$(grep -c '' "$work/failure-count") failure(s)" >&2
    exit 1
fi
echo "nothing left behind"
