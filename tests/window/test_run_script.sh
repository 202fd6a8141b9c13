# The run through the launch script, end to end: the toolbar button writes
# run.sh beside the document, the real xterm runs it with bash, python3
# runs the document in its own folder, and the terminal waits for Enter.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/run_support.sh"

cat > "$doc" <<'PY'
import os, sys
with open("marker.txt", "w") as f:
    f.write(os.getcwd() + "\n" + sys.argv[0] + "\n")
print("ran")
PY
start_korvel
click_toolbar 184                      # SpeedButton1
wait_file "$docdir/marker.txt"
[ "$(sed -n 1p "$docdir/marker.txt")" = "${docdir}" ] || fail "ran in '$(sed -n 1p "$docdir/marker.txt")'"
[ "$(sed -n 2p "$docdir/marker.txt")" = "my prog.py" ] || fail "argv[0] '$(sed -n 2p "$docdir/marker.txt")'"
[ "$(xdotool getwindowname "$win")" = "\"$docdir/run.sh\"" ] || fail "caption '$(xdotool getwindowname "$win")'"
[ "$(stat -c %a "$docdir/run.sh")" = 755 ] || fail "run.sh mode $(stat -c %a "$docdir/run.sh")"
[ "$(wc -l < "$docdir/run.sh")" -eq 15 ] || fail "run.sh has $(wc -l < "$docdir/run.sh") lines"
term=$(wait_xterm) || fail "no terminal"
started_pids=$(xdotool getwindowpid "$term" 2>/dev/null || true)
[ -n "${KORVEL_SCREENSHOT_DIR:-}" ] && screenshot root "$KORVEL_SCREENSHOT_DIR/run_script.png"
# The script waits at its read -p until Enter.
sleep 0.5
xdotool getwindowname "$term" >/dev/null 2>&1 || fail "terminal closed before Enter"
xdotool windowactivate --sync "$term" key Return
wait_gone "$term"
[ "$(zombies_of "$pid")" -eq 0 ] || fail "zombie children"
close_korvel
echo "run through the launch script: ok"
