# The real program in a real window: caption, maximized size, closing
# through the window manager, exit status.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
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

close_and_wait "$pid" "$win" 0
echo "main window: ok"
