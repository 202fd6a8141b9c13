# Korvel installed for a user whose home folder has a blank in its name,
# started as the desktop's menu and "Open with" start it (GLib's launcher
# reads the installed entry's Exec line) with a .py file, installed again over
# the user's files, and removed: what stays is the user's files and nothing
# else. The same with XDG_DATA_HOME set and a Korvel of the user's own in
# ~/.local/bin.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
installer="$here/../../packaging/user_install.sh"
build=$(cd "$(dirname "$KORVEL")" && pwd)
top=$(mktemp -d); trap 'rm -rf "$top"' EXIT
export HOME="$top/home dir"
mkdir "$HOME"
unset XDG_DATA_HOME
prog="$HOME/.local/share/korvel"
entry="$HOME/.local/share/applications/korvel.desktop"
# What a folder holds; ~/.cache is the running programs' (fonts, GLib), not
# the installer's.
listing() { (cd "$1" && find . -path ./.cache -prune -o -print | LC_ALL=C sort); }

bash "$installer" install "$build" >"$top/out" 2>&1 || fail "install: $(cat "$top/out")"
for f in "$prog/Korvel" "$prog/icon.png" "$entry"; do [ -f "$f" ] || fail "install put no $f"; done
[ -x "$prog/Korvel" ] || fail "the program is not executable"
[ "$(readlink "$HOME/.local/bin/Korvel")" = "$prog/Korvel" ] || fail "no command link in ~/.local/bin"
desktop-file-validate "$entry" || fail "the menu entry is not valid"
grep -qx "Exec=\"$prog/Korvel\" %f" "$entry" || fail "Exec line: $(grep ^Exec= "$entry")"
offered=$(gio mime text/x-python)
grep -q korvel.desktop <<<"$offered" || fail "Korvel is not offered for .py files: $offered"

# Started with a document, as the menu would start it.
doc="$top/my \$dir/hello world.py"
mkdir -p "$(dirname "$doc")"
printf 'print("hi")\n' >"$doc"
gio launch "$entry" "$doc" &
win=$(wait_named "$doc" 30) || fail "Korvel did not come up with $doc in its caption"
pid=$(xdotool getwindowpid "$win")
[ "$(readlink "/proc/$pid/exe")" = "$prog/Korvel" ] || fail "the menu started $(readlink "/proc/$pid/exe")"
[ -n "${KORVEL_SCREENSHOT_DIR:-}" ] && screenshot root "$KORVEL_SCREENSHOT_DIR/installed.png"
# Its own folder is writable: the scratch button makes first.py there.
xdotool windowactivate --sync "$win"
xdotool mousemove --window "$win" 24 52 click 1
for _ in $(seq 50); do [ -f "$prog/first.py" ] && break; sleep 0.1; done
[ -f "$prog/first.py" ] || fail "Korvel could not make first.py beside itself"
# Not a child of this shell: closed through the window manager and watched.
for _ in $(seq 10); do
    [ -d "/proc/$pid" ] || break
    xdotool windowactivate --sync "$win" key --clearmodifiers alt+F4 2>/dev/null || true
    for _ in $(seq 30); do [ -d "/proc/$pid" ] || break; sleep 0.1; done
done
[ -d "/proc/$pid" ] && fail "Korvel did not end"

# Installing again keeps the user's files as they are.
printf 'print("mine")\n' >"$prog/first.py"
printf 'python3.9\n' >"$prog/alter.ini"
printf 'print\ninput\n' >"$prog/key_korvel.ini"
sums=$(cd "$prog" && md5sum alter.ini key_korvel.ini first.py)
bash "$installer" install "$build" >"$top/out" 2>&1 || fail "second install: $(cat "$top/out")"
[ "$(cd "$prog" && md5sum alter.ini key_korvel.ini first.py)" = "$sums" ] || fail "a second install changed the user's files"

# Uninstalling leaves exactly the user's files, and says where they are.
bash "$installer" uninstall >"$top/out" 2>&1 || fail "uninstall: $(cat "$top/out")"
cat "$top/out"
grep -qxF "Your files in $prog: alter.ini first.py key_korvel.ini" "$top/out" || fail "uninstall did not say where the files are"
expected=$(printf '%s\n' . ./.local ./.local/share ./.local/share/korvel ./.local/share/korvel/alter.ini \
    ./.local/share/korvel/first.py ./.local/share/korvel/key_korvel.ini | LC_ALL=C sort)
[ "$(listing "$HOME")" = "$expected" ] || fail "after uninstall the home holds: $(listing "$HOME")"
[ "$(cd "$prog" && md5sum alter.ini key_korvel.ini first.py)" = "$sums" ] || fail "uninstall changed the user's files"

# With XDG_DATA_HOME, and a Korvel of the user's own in ~/.local/bin.
export XDG_DATA_HOME="$top/data home"
mkdir -p "$HOME/.local/bin"
printf '#!/bin/sh\necho mine\n' >"$HOME/.local/bin/Korvel"
home_before=$(listing "$HOME")
bash "$installer" install "$build" >"$top/out" 2>&1 || fail "install with XDG_DATA_HOME: $(cat "$top/out")"
[ -x "$XDG_DATA_HOME/korvel/Korvel" ] && [ -f "$XDG_DATA_HOME/applications/korvel.desktop" ] ||
    fail "XDG_DATA_HOME not used: $(listing "$XDG_DATA_HOME")"
grep -q "Left alone: $HOME/.local/bin/Korvel" "$top/out" || fail "the user's own Korvel link: $(cat "$top/out")"
[ "$(listing "$HOME")" = "$home_before" ] || fail "install with XDG_DATA_HOME wrote into the home: $(listing "$HOME")"
bash "$installer" uninstall >"$top/out" 2>&1 || fail "uninstall with XDG_DATA_HOME: $(cat "$top/out")"
[ ! -e "$XDG_DATA_HOME" ] || fail "uninstall left: $(listing "$XDG_DATA_HOME")"
[ "$(listing "$HOME")" = "$home_before" ] || fail "uninstall touched the home: $(listing "$HOME")"
grep -qx 'echo mine' "$HOME/.local/bin/Korvel" || fail "the user's own Korvel was changed"
echo "install: ok"
