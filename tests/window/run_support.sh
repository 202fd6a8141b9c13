# Shared steps of the run tests: a document in a folder with a hostile
# name, a private PATH with the real xterm, python3 and chmod, and the
# toolbar buttons of the real Korvel. Source after lib.sh.
set -euo pipefail
work=$(mktemp -d)
trap 'kill "${pid:-}" 2>/dev/null || true; end_started_terminals; rm -rf "$work"' EXIT
end_started_terminals() {
    # Terminals Korvel started outlive it; end only those.
    local p
    for p in ${started_pids:-}; do kill "$p" 2>/dev/null || true; done
}
mkdir -p "$work/bin" "$work/start"
for tool in xterm python3 chmod; do
    for dir in /usr/bin /bin; do
        [ -x "$dir/$tool" ] && { ln -sf "$dir/$tool" "$work/bin/$tool"; break; }
    done
done
unset DESKTOP_SESSION
docdir="$work/my dir \$HOME 'q'"
mkdir -p "$docdir"
doc="$docdir/my prog.py"

# Starts Korvel on the document from $work/start; sets pid and win.
start_korvel() {
    cd "$work/start"
    PATH="$work/bin" "$KORVEL" "$doc" &
    pid=$!
    win=$(wait_window "$pid") || fail "no Korvel window"
    wait_caption "$win" "$doc"
}

# Polls for a file; fails after the timeout.
wait_file() {  # path [seconds]
    local limit=${2:-20}
    for _ in $(seq $((limit * 10))); do
        [ -e "$1" ] && return 0
        sleep 0.1
    done
    fail "no $1"
}

# The visible xterm window, once it exists.
wait_xterm() {
    local id
    for _ in $(seq 200); do
        id=$(xdotool search --onlyvisible --class XTerm 2>/dev/null | head -n1 || true)
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.1
    done
    return 1
}

# Children of Korvel that are zombies (there must be none).
zombies_of() { ps -o stat= --ppid "$1" 2>/dev/null | grep -c '^Z' || true; }

close_korvel() {
    close_and_wait "$pid" "$win" 0
}
