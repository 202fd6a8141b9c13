# The windowed run, end to end: the toolbar button saves the document and
# python3 runs it without any terminal; the ended program is collected, not
# left as a zombie of Korvel.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/run_support.sh"

cat > "$doc" <<'PY'
import os, sys
here = os.path.dirname(os.path.abspath(__file__))
with open(os.path.join(here, "windowed.txt"), "w") as f:
    f.write(os.getcwd() + "\n" + sys.argv[0] + "\n")
PY
start_korvel
click_toolbar 216                      # SpeedButton3
wait_file "$docdir/windowed.txt"
[ "$(sed -n 1p "$docdir/windowed.txt")" = "$work/start" ] || fail "ran in '$(sed -n 1p "$docdir/windowed.txt")'"
[ "$(sed -n 2p "$docdir/windowed.txt")" = "$doc" ] || fail "argv[0] '$(sed -n 2p "$docdir/windowed.txt")'"
[ "$(xdotool getwindowname "$win")" = "python3 \"$doc\"" ] || fail "caption '$(xdotool getwindowname "$win")'"
# Twice more: each start is its own program, and none lingers.
rm "$docdir/windowed.txt"
click_toolbar 216
wait_file "$docdir/windowed.txt"
for _ in $(seq 50); do
    [ -z "$(ps -o pid= --ppid "$pid" 2>/dev/null)" ] && break
    sleep 0.1
done
[ "$(zombies_of "$pid")" -eq 0 ] || fail "zombie children: $(ps -o pid,stat,cmd --ppid "$pid")"
[ -z "$(xdotool search --onlyvisible --class XTerm 2>/dev/null || true)" ] || fail "a terminal opened"
close_korvel
echo "windowed run: ok"
