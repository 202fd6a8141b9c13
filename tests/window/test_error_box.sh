# The error box under the window manager, shown by a Save that fails while
# another process holds the file's lock. Escape, Alt+F4 and the title bar's
# close button act as OK: the program goes on with its text, which a later
# Save writes. Abort ends the program at once with status 0. The caption
# shows a path holding "[*]" and markup as it is.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
work=$(mktemp -d)
trap 'kill ${pid:-} ${lock:-} 2>/dev/null || true; rm -rf "$work"' EXIT
cd "$work"
dir="$work/<b>b</b> &lt; [*]"
mkdir -p "$dir"
doc="$dir/a.py"
printf 'print(1)\n' > "$doc"

"$KORVEL" "$doc" &
pid=$!
win=$(wait_window "$pid") || fail "no window"
wait_caption "$win" "$doc"
xdotool windowactivate --sync "$win"
xdotool key --clearmodifiers ctrl+End Return
xdotool type --delay 20 'x = 2'

hold_lock() {
    flock --no-fork --exclusive "$doc" sleep 600 &
    lock=$!
    for _ in $(seq 50); do flock --nonblock "$doc" true 2>/dev/null || return 0; sleep 0.1; done
    fail "no lock on $doc"
}

# Clicks Save and waits for the error box (the main window is named by the
# document, so "Korvel" is the box).
failing_save() {
    xdotool windowactivate --sync "$win"
    click_toolbar 80                       # SpeedButton5
    box=$(wait_named Korvel) || fail "no error box"
    xdotool windowactivate --sync "$box"
}

# The title bar's close button sits at the right end of the frame's top edge.
click_close_button() {
    local left right top bottom x y width
    IFS=', ' read -r left right top bottom <<<"$(xprop -id "$box" _NET_FRAME_EXTENTS | sed 's/.*= //')"
    x=$(xwininfo -id "$box" | awk '/Absolute upper-left X/ {print $NF}')
    y=$(xwininfo -id "$box" | awk '/Absolute upper-left Y/ {print $NF}')
    width=$(xwininfo -id "$box" | awk '/Width:/ {print $NF}')
    xdotool mousemove $((x + width + right - 10)) $((y - top / 2)) click 1
}

hold_lock
for way in Escape alt+F4 close-button; do
    failing_save
    [ -n "${KORVEL_SCREENSHOT_DIR:-}" ] && screenshot root "$KORVEL_SCREENSHOT_DIR/error_box_$way.png"
    if [ "$way" = close-button ]; then click_close_button; else xdotool key --clearmodifiers "$way"; fi
    wait_gone "$box" 10
    sleep 0.3
    kill -0 "$pid" 2>/dev/null || fail "$way on the error box ended the program"
done
[ "$(cat "$doc")" = 'print(1)' ] || fail "the locked file changed"

# The text is still there: with the lock gone, Save writes it.
kill "$lock"; wait "$lock" 2>/dev/null || true
xdotool windowactivate --sync "$win"
click_toolbar 80
for _ in $(seq 50); do [ "$(cat "$doc")" = "$(printf 'print(1)\nx = 2')" ] && break; sleep 0.1; done
[ "$(cat "$doc")" = "$(printf 'print(1)\nx = 2')" ] || fail "saved '$(cat "$doc")'"

# Abort, reached from OK with Tab and pressed with Space, ends the program.
hold_lock
failing_save
xdotool key --clearmodifiers Tab space
wait_exit "$pid" 0 10
echo "error box: ok"
