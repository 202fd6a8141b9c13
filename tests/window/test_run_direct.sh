# The direct run, end to end: the toolbar button saves the document and the
# real xterm runs python3 on it as one argument, in Korvel's own folder;
# the program waits for a line typed into the terminal.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/run_support.sh"

cat > "$doc" <<'PY'
import os, sys
here = os.path.dirname(os.path.abspath(__file__))
with open(os.path.join(here, "started.txt"), "w") as f:
    f.write(os.getcwd() + "\n" + sys.argv[0] + "\n")
answer = input("Enter: ")
with open(os.path.join(here, "done.txt"), "w") as f:
    f.write("answered [" + answer + "]\n")
PY
start_korvel
click_toolbar 152                      # SpeedButton2
wait_file "$docdir/started.txt"
[ "$(sed -n 1p "$docdir/started.txt")" = "$work/start" ] || fail "ran in '$(sed -n 1p "$docdir/started.txt")'"
[ "$(sed -n 2p "$docdir/started.txt")" = "$doc" ] || fail "argv[0] '$(sed -n 2p "$docdir/started.txt")'"
[ "$(xdotool getwindowname "$win")" = "python3 \"$doc\"" ] || fail "caption '$(xdotool getwindowname "$win")'"
term=$(wait_xterm) || fail "no terminal"
started_pids=$(xdotool getwindowpid "$term" 2>/dev/null || true)
xdotool windowactivate --sync "$term" type --delay 20 "ok"
xdotool key Return
wait_file "$docdir/done.txt" 10
[ "$(cat "$docdir/done.txt")" = "answered [ok]" ] || fail "program got '$(cat "$docdir/done.txt")'"
# The terminal closes with its command.
wait_gone "$term"
[ "$(zombies_of "$pid")" -eq 0 ] || fail "zombie children"
[ ! -e "$docdir/run.sh" ] || fail "the direct run wrote a script"
close_korvel
echo "direct run: ok"
