# The editor in a real window: a Python file opens with its text, Ctrl+Space
# opens the completion popup with the words of key_korvel.ini beside the
# program, Enter accepts and closes it, and Shift+Ctrl+Space does not open it;
# keys that once aborted the program leave it running with the right text.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
cd "$work"
cp "$KORVEL" ./Korvel
printf 'print\nimport\ninput\nint\n' > key_korvel.ini
printf 'import os\n\nclass A(object):\n    def __init__(self):\n        self.x = 0x1F  # note\n        print("hi", 3.5)\n' > demo.py

popups() { xdotool search --onlyvisible --pid "$pid" 2>/dev/null | wc -l; }
wait_popups() {  # count
    for _ in $(seq 50); do [ "$(popups)" -eq "$1" ] && return 0; sleep 0.1; done
    return 1
}

./Korvel "$work/demo.py" &
pid=$!
win=$(wait_window "$pid") || fail "no window"
xdotool windowactivate --sync "$win"
base=$(popups)
xdotool key --clearmodifiers ctrl+End Return
xdotool type --delay 20 'x = pri'
xdotool key --clearmodifiers ctrl+space
wait_popups $((base + 1)) || fail "Ctrl+Space opened no popup"
[ -n "${KORVEL_SCREENSHOT_DIR:-}" ] && screenshot root "$KORVEL_SCREENSHOT_DIR/editor_completion.png"
xdotool key --clearmodifiers Return
wait_popups "$base" || fail "Enter did not close the popup"
xdotool key --clearmodifiers shift+ctrl+space
sleep 0.3
[ "$(popups)" -eq "$base" ] || fail "Shift+Ctrl+Space opened the popup"

kill -0 "$pid" || fail "the program died"
close_and_wait "$pid" "$win" 0

# A column cut followed by Ctrl+T left the caret where text had been; the
# next line break or Tab inserted there and the program aborted with the
# user's text. The same keys by the real keyboard, then Save from the menu.
for i in $(seq 60); do printf '    v%d = %d\n' "$i" "$i"; done > sixty.py
./Korvel "$work/sixty.py" &
pid=$!
win=$(wait_window "$pid") || fail "no window"
xdotool windowactivate --sync "$win"
sleep 0.3
xdotool key --clearmodifiers --delay 60 a shift+ctrl+alt+End shift+Up shift+ctrl+y shift+alt+Next ctrl+x ctrl+t \
    ctrl+n Tab
sleep 0.3
kill -0 "$pid" || fail "the keys of the column cut ended the program"
[ -n "${KORVEL_SCREENSHOT_DIR:-}" ] && screenshot root "$KORVEL_SCREENSHOT_DIR/editor_column_cut.png"
# Файл / Сохранить: Alt to the menu bar, Down into the first menu, two
# more to the item.
xdotool key --clearmodifiers --delay 80 alt Down Down Down Return
{ printf 'a    v1 = 1\n'; for i in $(seq 2 58); do printf '    v%d = %d\n' "$i" "$i"; done; printf '\n\n\n'; } > expected.py
for _ in $(seq 50); do cmp -s sixty.py expected.py && break; sleep 0.1; done
cmp sixty.py expected.py || { diff expected.py sixty.py | head >&2; fail "saved text after the column cut"; }
kill -0 "$pid" || fail "the program died"
close_and_wait "$pid" "$win" 0
echo "editor: ok"
