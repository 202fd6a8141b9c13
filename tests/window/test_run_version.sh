# The utilities that write beside the executable, end to end, from the
# main menu "Утилиты": "Версия python" writes run.sh next to Korvel and the
# real xterm shows the version until Enter; "Создать ярлык для запуска"
# writes shortcut.desktop there.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/run_support.sh"

# A copy of the program in a folder of its own, so that its files land there.
progdir="$work/Korvel app"
mkdir -p "$progdir"
cp "$KORVEL" "$progdir/Korvel"
KORVEL="$progdir/Korvel"
printf 'print(1)\n' > "$doc"
start_korvel

utilities_item() {  # position in the menu, from 1
    xdotool mousemove --window "$win" 230 10 click 1
    sleep 0.3
    for _ in $(seq "$1"); do xdotool key Down; done
    xdotool key Return
}

utilities_item 2                       # Версия python
term=$(wait_xterm) || fail "no terminal"
started_pids=$(xdotool getwindowpid "$term" 2>/dev/null || true)
# An empty caption: the toolkit shows the application's name for it.
caption=$(xdotool getwindowname "$win")
[ "$caption" = "" ] || [ "$caption" = "Korvel" ] || fail "caption '$caption'"
[ "$(stat -c %a "$progdir/run.sh")" = 755 ] || fail "run.sh mode"
grep -qx 'python3 --version ' "$progdir/run.sh" || fail "no version line"
[ "$(wc -l < "$progdir/run.sh")" -eq 10 ] || fail "run.sh has $(wc -l < "$progdir/run.sh") lines"
[ -n "${KORVEL_SCREENSHOT_DIR:-}" ] && screenshot root "$KORVEL_SCREENSHOT_DIR/run_version.png"
sleep 0.5
xdotool getwindowname "$term" >/dev/null 2>&1 || fail "terminal closed before Enter"
xdotool windowactivate --sync "$term" key Return
wait_gone "$term"

utilities_item 1                       # Создать ярлык для запуска
wait_file "$progdir/shortcut.desktop" 10
grep -qx "Exec=\"$progdir/Korvel\"" "$progdir/shortcut.desktop" || fail "$(cat "$progdir/shortcut.desktop")"
grep -qx "Icon=$progdir/icon.png" "$progdir/shortcut.desktop" || fail "$(cat "$progdir/shortcut.desktop")"
[ "$(stat -c %a "$progdir/shortcut.desktop")" = 644 ] || fail "shortcut mode $(stat -c %a "$progdir/shortcut.desktop")"
[ "$(zombies_of "$pid")" -eq 0 ] || fail "zombie children"
close_korvel
echo "version command and shortcut: ok"
