# Each dialog opened from the real main window's menu by keyboard, found by
# its caption, measured, photographed and closed with the window manager's
# close command; then the program ends normally.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
# A copy of the program in its own folder, so the settings files beside it
# are the test's own.
cp "$KORVEL" "$work/Korvel"
printf 'print\nPrint\nimport\nfrom\n' >"$work/key_korvel.ini"
printf 'python3.8\n' >"$work/alter.ini"
cd "$work"

# Sets X, Y (the client area's corner on the screen), WIDTH and HEIGHT.
client_geometry() {  # window
    local info
    info=$(xwininfo -id "$1")
    X=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
    Y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
    WIDTH=$(sed -n 's/.*Width: *//p' <<<"$info")
    HEIGHT=$(sed -n 's/.*Height: *//p' <<<"$info")
}

"$work/Korvel" &
pid=$!
main=$(wait_window "$pid") || fail "no main window"
for _ in $(seq 50); do
    xprop -id "$main" _NET_WM_STATE | grep -q MAXIMIZED_VERT && break
    sleep 0.1
done

client_geometry "$main"
main_cx=$((X + WIDTH / 2)) main_cy=$((Y + HEIGHT / 2))

# Opens a menu item by keyboard: Alt to the menu bar, Right to the menu,
# Down to the item, Return.
open_from_menu() {  # menu-index item-index
    local keys=(alt) i
    for ((i = 0; i < $1; i++)); do keys+=(Right); done
    keys+=(Down)
    for ((i = 0; i < $2; i++)); do keys+=(Down); done
    keys+=(Return)
    xdotool windowactivate --sync "$main"
    sleep 0.2
    xdotool key --delay 80 "${keys[@]}"
}

check_dialog() {  # caption menu item width height shot-name [tab pages]
    local caption=$1 w=$4 h=$5 name=$6 dlg
    open_from_menu "$2" "$3"
    dlg=$(wait_named "$caption" 10) || fail "\"$caption\" did not open"
    sleep 0.5
    client_geometry "$dlg"
    echo "$name: ${WIDTH}x$HEIGHT at $X,$Y"
    [ "$WIDTH" -eq "$w" ] && [ "$HEIGHT" -eq "$h" ] || fail "$name is ${WIDTH}x$HEIGHT, expected ${w}x$h"
    case $name in
    dialog_Form3* | dialog_Form5*)  # centred over the main window
        local cx=$((X + WIDTH / 2)) cy=$((Y + HEIGHT / 2))
        [ $((cx - main_cx)) -ge -2 ] && [ $((cx - main_cx)) -le 2 ] && [ $((cy - main_cy)) -ge -2 ] &&
            [ $((cy - main_cy)) -le 2 ] || fail "$name centre $cx,$cy is not the main window's $main_cx,$main_cy"
        ;;
    dialog_Form6*)  # where the window manager puts it: the program names no place
        local hints
        hints=$(xprop -id "$dlg" WM_NORMAL_HINTS)
        [[ $hints == *"specified location"* ]] && fail "$name asks for a place: $hints"
        ;;
    dialog_Form4*)  # the frame's corner at 331,108
        local extents
        extents=$(xprop -id "$dlg" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
        read -r left _ top _ <<<"$extents"
        [ $((X - left)) -eq 331 ] && [ $((Y - top)) -eq 108 ] || fail "$name frame at $((X - left)),$((Y - top))"
        ;;
    esac
    [ -n "${KORVEL_SCREENSHOT_DIR:-}" ] && screenshot root "$KORVEL_SCREENSHOT_DIR/$name.png"
    # The other pages of a tabbed dialog, one Ctrl+Tab each.
    local page
    for page in ${7:-}; do
        xdotool windowactivate --sync "$dlg" key --clearmodifiers ctrl+Tab
        sleep 0.3
        [ -n "${KORVEL_SCREENSHOT_DIR:-}" ] && screenshot root "$KORVEL_SCREENSHOT_DIR/${name}_$page.png"
    done
    xdotool windowactivate --sync "$dlg" key --clearmodifiers alt+F4
    for _ in $(seq 50); do
        xdotool search --onlyvisible --name "^$caption\$" >/dev/null 2>&1 || break
        sleep 0.1
    done
    xdotool search --onlyvisible --name "^$caption\$" >/dev/null 2>&1 && fail "\"$caption\" did not close"
    kill -0 "$pid" || fail "Korvel ended"
}

check_dialog "Параметры" 2 0 530 289 dialog_Form6
check_dialog "Параметры" 2 0 530 289 dialog_Form6_again
check_dialog "Установить python-пакеты" 3 2 456 513 dialog_Form3
check_dialog "Установить python-пакеты" 3 2 456 513 dialog_Form3_again
check_dialog "Список ключевых слов" 3 3 681 564 dialog_Form4
check_dialog "Список ключевых слов" 3 3 681 564 dialog_Form4_again
check_dialog "О проекте Mirel" 4 0 467 315 dialog_Form5 "participants version"
# Shown again: it opens on the page it was left on.
check_dialog "О проекте Mirel" 4 0 467 315 dialog_Form5_again

# Without its word file the keyword list still opens, with the open error
# standing over it; OK leaves the dialog open.
rm "$work/key_korvel.ini"
open_from_menu 3 3
dlg=$(wait_named "Список ключевых слов" 10) || fail "keyword list did not open without its file"
box=""
for _ in $(seq 100); do
    box=$(xdotool search --onlyvisible --name '^Korvel$' 2>/dev/null | grep -vx "$main" | head -n1 || true)
    [ -n "$box" ] && break
    sleep 0.1
done
[ -n "$box" ] || fail "no error box for the missing word file"
[ -n "${KORVEL_SCREENSHOT_DIR:-}" ] && screenshot root "$KORVEL_SCREENSHOT_DIR/dialog_Form4_missing_file.png"
xdotool windowactivate --sync "$box" key --clearmodifiers Return
for _ in $(seq 50); do
    xdotool search --onlyvisible --name '^Korvel$' 2>/dev/null | grep -qx "$box" || break
    sleep 0.1
done
xdotool search --onlyvisible --name "^Список ключевых слов\$" >/dev/null || fail "keyword list closed after the error"
xdotool windowactivate --sync "$dlg" key --clearmodifiers alt+F4
for _ in $(seq 50); do
    xdotool search --onlyvisible --name "^Список ключевых слов\$" >/dev/null 2>&1 || break
    sleep 0.1
done

close_and_wait "$pid" "$main" 0
echo "dialogs: ok"
