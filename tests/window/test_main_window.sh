# The real program in a real window: caption, maximized and restored size,
# closing through the window manager, exit status.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
cd "$work"

"$KORVEL" &
pid=$!
win=$(wait_window "$pid") || fail "no window"
sleep 0.5
[ "$(xdotool getwindowname "$win")" = "Korvel" ] || fail "caption is '$(xdotool getwindowname "$win")'"
state=$(xprop -id "$win" _NET_WM_STATE)
[[ $state == *_NET_WM_STATE_MAXIMIZED_VERT* && $state == *_NET_WM_STATE_MAXIMIZED_HORZ* ]] || fail "not maximized: $state"
eval "$(xdotool getwindowgeometry --shell "$win")"
[ "$WIDTH" -ge 1200 ] && [ "$HEIGHT" -ge 900 ] || fail "maximized size is ${WIDTH}x$HEIGHT"
[ -n "${KORVEL_SCREENSHOT_DIR:-}" ] && screenshot root "$KORVEL_SCREENSHOT_DIR/main_window.png"

# Restored: 922 x 603 with the menu bar (575 below it) at 324,120, at the
# 96 dpi of this display.
/usr/bin/python3 "$here/unmaximize.py" "$win"
for _ in $(seq 50); do
    [[ $(xprop -id "$win" _NET_WM_STATE) == *MAXIMIZED* ]] || break
    sleep 0.1
done
sleep 0.3
info=$(xwininfo -id "$win")
geometry="$(sed -n 's/.*Width: *//p' <<<"$info")x$(sed -n 's/.*Height: *//p' <<<"$info") at $(
    sed -n 's/.*Absolute upper-left X: *//p' <<<"$info"),$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")"
echo "restored: $geometry"
[ "$geometry" = "922x603 at 324,120" ] || fail "restored window is $geometry"
[ -n "${KORVEL_SCREENSHOT_DIR:-}" ] && screenshot root "$KORVEL_SCREENSHOT_DIR/main_window_restored.png"

close_and_wait "$pid" "$win" 0
echo "main window: ok"
