# Shared steps of the real-window tests. Source it; KORVEL is the binary.
KORVEL=${1:?path of the Korvel binary}
fail() { echo "FAIL: $*" >&2; exit 1; }

# Prints the id of the first visible top-level window of a process.
wait_window() {  # pid [timeout seconds]
    local pid=$1 limit=${2:-20} id
    for _ in $(seq $((limit * 10))); do
        id=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -n1 || true)
        [ -n "$id" ] && { echo "$id"; return 0; }
        kill -0 "$pid" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}

# Waits until a window with exactly this name is visible; prints its id.
wait_named() {  # name [timeout seconds]
    local name=$1 limit=${2:-20} id
    for _ in $(seq $((limit * 10))); do
        id=$(xdotool search --onlyvisible --name "^$(printf '%s' "$name" | sed 's/[][\.*^$]/\\&/g')\$" 2>/dev/null | head -n1 || true)
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.1
    done
    return 1
}

# Waits until the window no longer exists.
wait_gone() {  # window id [seconds]
    local limit=${2:-20}
    for _ in $(seq $((limit * 10))); do
        xdotool getwindowname "$1" >/dev/null 2>&1 || return 0
        sleep 0.1
    done
    fail "window $1 still open"
}

# Waits until the window's caption is exactly this text; fails otherwise.
wait_caption() {  # window text
    for _ in $(seq 50); do
        [ "$(xdotool getwindowname "$1")" = "$2" ] && return 0
        sleep 0.1
    done
    fail "caption '$(xdotool getwindowname "$1")', expected '$2'"
}

# Waits for a process to end and checks its exit status.
wait_exit() {  # pid expected-status [timeout seconds]
    local pid=$1 expected=$2 limit=${3:-20} status=0
    for _ in $(seq $((limit * 10))); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$pid" 2>/dev/null; then
        # Say what the process was doing, so a rare hang can be told from a lost key.
        echo "process $pid: $(ps -o stat=,wchan= -p "$pid"), windows: $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | xargs)" >&2
        kill "$pid"
        fail "process $pid did not end"
    fi
    wait "$pid" || status=$?
    [ "$status" -eq "$expected" ] || fail "exit status $status, expected $expected"
}

# Clicks a toolbar button of the main window $win by its 96-dpi left edge
# (buttons are 32 wide and 8 below the toolbar's top, under the menu bar).
click_toolbar() {  # left
    local menubar=22
    xdotool mousemove --window "$win" $(($1 + 16)) $((menubar + 8 + 16)) click 1
}

screenshot() {  # window-or-root file
    if command -v import >/dev/null; then import -window "$1" "$2" 2>/dev/null || true; fi
}

# Closes a program's window through the window manager (Alt+F4) and checks
# its exit status; presses again when a loaded machine lost the first press.
close_and_wait() {  # pid window expected-status
    local pid=$1 win=$2 expected=$3
    for _ in $(seq 10); do
        kill -0 "$pid" 2>/dev/null || break
        xdotool windowactivate --sync "$win" key --clearmodifiers alt+F4 2>/dev/null || true
        for _ in $(seq 30); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    done
    wait_exit "$pid" "$expected" 5
}
