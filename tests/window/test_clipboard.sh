# Text copied in the editor is still on the clipboard after the program has
# ended, when the desktop runs a clipboard manager; without one the program
# still ends at once.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
work=$(mktemp -d); trap 'kill $manager 2>/dev/null || true; rm -rf "$work"' EXIT
printf 'hello clipboard\n' > "$work/a.py"

copy_and_quit() {
    "$KORVEL" "$work/a.py" &
    local pid=$! win
    win=$(wait_window "$pid") || fail "no window"
    xdotool windowactivate --sync "$win"
    sleep 0.3
    xdotool key --clearmodifiers ctrl+a ctrl+c
    sleep 0.3
    close_and_wait "$pid" "$win" 0
}

/usr/bin/python3 "$(dirname "$0")/clipboard_manager.py" > "$work/manager.out" &
manager=$!
for _ in $(seq 50); do grep -q ready "$work/manager.out" 2>/dev/null && break; sleep 0.1; done
copy_and_quit
[ "$(timeout 5 xclip -selection clipboard -o)" = "hello clipboard" ] || fail "clipboard lost after exit"
kill $manager

copy_and_quit  # no manager: nothing to wait for
echo "clipboard: ok"
