#!/usr/bin/env bash
# The real-terminal matrix: every terminal emulator Debian ships, chosen the
# way Korvel chooses one (through x-terminal-emulator, or by name), runs the
# three run commands and the install command of Korvel's own launch code on
# a document and a program folder whose names hold blanks, both quotes, $(…),
# backticks and a leading "-", on a document whose names hold substitutions
# but no quote (a shell reading it whole would run them), on one whose names
# are not UTF-8, and with a launch script that cannot be executed; with a
# marker program as interpreter and sudo that records its folder and
# arguments. A cell passes when the exact file runs in the right folder and
# nothing from a name runs as a command.
#   bash tests/terminals/matrix.sh BUILD_DIR [TERMINAL...]
# Each row gets its own X display (Xvfb + openbox) and D-Bus session; the
# system's alternatives are left alone: x-terminal-emulator is a private
# chain of links on PATH.
set -uo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build=$(cd "${1:?usage: matrix.sh BUILD_DIR [TERMINAL...]}" && pwd)
shift
cell=$build/tests/helpers/terminal_cell
[ -x "$cell" ] || { echo "no $cell: build the tests first" >&2; exit 2; }
work=$(mktemp -d /tmp/korvel-terminals.XXXXXX)
current_row= xvfb= wm=
finish() {
    [ -n "$current_row" ] && end_row "$current_row"
    rm -rf "$work"
}
trap finish EXIT
trap 'exit 130' INT TERM

# terminal | what x-terminal-emulator points to (as Debian's alternatives do)
# | the name Korvel picks it by | DESKTOP_SESSION for that | the program itself
rows=(
    "xterm|/usr/bin/xterm|xterm||/usr/bin/xterm"
    "rxvt-unicode|/usr/bin/urxvt|rxvt||/usr/bin/urxvt"
    "konsole|/usr/bin/konsole|konsole|KDE|/usr/bin/konsole"
    "lxterminal|/usr/bin/lxterminal|xterm||/usr/bin/lxterminal"
    "kitty|/usr/bin/kitty|xterm||/usr/bin/kitty"
    "alacritty|/usr/bin/alacritty|xterm||/usr/bin/alacritty"
    "stterm|/usr/bin/st|xterm||/usr/bin/st"
    "gnome-terminal|/usr/bin/gnome-terminal.wrapper|gnome-terminal|GNOME|/usr/bin/gnome-terminal"
    "xfce4-terminal|/usr/bin/xfce4-terminal.wrapper|xfce4-terminal|XFCE|/usr/bin/xfce4-terminal"
    "mate-terminal|/usr/bin/mate-terminal.wrapper|xterm||/usr/bin/mate-terminal"
    "tilix|/usr/bin/tilix.wrapper|xterm||/usr/bin/tilix"
    "qterminal|/usr/bin/qterminal|xterm||/usr/bin/qterminal"
    "sakura|/usr/bin/sakura|xterm||/usr/bin/sakura"
    "terminator|/usr/bin/terminator|xterm||/usr/bin/terminator"
)
# The names Korvel's choice tries; a by-name row hides all of them but one.
candidates="x-terminal-emulator xterm aterm wterm rxvt xfce4-terminal konsole gnome-terminal"

# The system's programs without any terminal Korvel could pick by itself.
sysbin=$work/sysbin
mkdir -p "$sysbin"
for f in /usr/bin/* /usr/sbin/*; do
    name=${f##*/}
    case " $candidates " in *" $name "*) continue ;; esac
    [ -e "$sysbin/$name" ] || ln -s "$f" "$sysbin/$name"
done

# Starts the row's display and window manager; sets display and the pids.
start_display() {  # row dir
    exec {fd}>"$1/display"
    Xvfb -displayfd "$fd" -screen 0 1280x1024x24 -nolisten tcp >"$1/xvfb.log" 2>&1 &
    xvfb=$!
    exec {fd}>&-
    for _ in $(seq 600); do [ -s "$1/display" ] && break; sleep 0.05; done
    display=":$(head -n1 "$1/display")"
    DISPLAY=$display HOME=$1/home openbox --sm-disable >"$1/openbox.log" 2>&1 &
    wm=$!
    for _ in $(seq 200); do
        DISPLAY=$display xprop -root _NET_SUPPORTED 2>/dev/null | grep -q _NET_ACTIVE_WINDOW && break
        sleep 0.05
    done
}

# Ends what the row started: every process that carries the row's mark in
# its environment, then the display.
end_row() {  # row dir
    local p
    for p in /proc/[0-9]*; do
        grep -qzx "KORVEL_MATRIX_ROW=$1" "$p/environ" 2>/dev/null && kill -KILL "${p#/proc/}" 2>/dev/null
    done
    kill "$wm" "$xvfb" 2>/dev/null
    wait "$wm" "$xvfb" 2>/dev/null
    current_row=
}

run_row() {  # terminal chosen-as path-of-chosen-name session opener
    local terminal=$1 chosen=$2 target=$3 session=$4 opener=$5
    local row=$work/rows/$((++row_number))
    mkdir -p "$row/bin" "$row/home" "$row/run" "$row/nochmod" "$row/records"
    chmod 700 "$row/run"
    sed "s|@RECORDS@|$row/records|" "$here/marker.sh" >"$row/bin/marker"
    chmod 755 "$row/bin/marker"
    ln -s marker "$row/bin/sudo"
    printf '#!/bin/sh\nexit 1\n' >"$row/nochmod/chmod"
    chmod 755 "$row/nochmod/chmod"
    local path
    if [ "$chosen" = x-terminal-emulator ]; then
        # Debian's two links: the name on PATH, then the alternatives entry.
        mkdir -p "$row/alternatives"
        ln -s "$target" "$row/alternatives/x-terminal-emulator"
        ln -s "$row/alternatives/x-terminal-emulator" "$row/bin/x-terminal-emulator"
        path=$row/bin:/usr/local/bin:/usr/bin:/bin
    else
        ln -s "$target" "$row/bin/$chosen"
        path=$row/bin:$sysbin
    fi
    current_row=$row
    start_display "$row"
    env -i KORVEL_MATRIX_ROW="$row" DISPLAY="$display" PATH="$path" HOME="$row/home" \
        XDG_CONFIG_HOME="$row/home/.config" XDG_RUNTIME_DIR="$row/run" SHELL=/bin/bash LANG=C.UTF-8 \
        NO_AT_BRIDGE=1 LIBGL_ALWAYS_SOFTWARE=1 ${session:+DESKTOP_SESSION=$session} \
        dbus-run-session -- bash "$here/row.sh" "$row" "$cell" "$opener" >"$row/row.log" 2>&1
    end_row "$row"
    local label=$chosen
    [ "${target##*/}" = "$chosen" ] || label="$chosen → ${target##*/}"
    [ -n "$session" ] && label="$label (DESKTOP_SESSION=$session)"
    printf '%s\t%s\t%s\n' "$terminal" "$label" "$row" >>"$work/index"
}

selected=("$@")
row_number=0
for r in "${rows[@]}"; do
    IFS='|' read -r terminal alternative name session opener <<<"$r"
    if [ ${#selected[@]} -gt 0 ] && [[ " ${selected[*]} " != *" $terminal "* ]]; then continue; fi
    if [ ! -x "$opener" ]; then
        echo "$terminal: not installed" >&2
        continue
    fi
    echo "row: $terminal" >&2
    run_row "$terminal" x-terminal-emulator "$alternative" "" "$opener"
    run_row "$terminal" "$name" "$(if [ "$name" = rxvt ]; then echo /usr/bin/rxvt; else echo "$opener"; fi)" \
        "$session" "$opener"
done

failures=0
for phase in "first start" "beside an open window"; do
    columns=("direct" "run.sh" "version" "install" "\$(…) direct" "\$(…) run.sh" "bytes direct" "bytes run.sh"
             "run.sh not executable")
    [ "$phase" = "first start" ] || columns=("open window" "${columns[@]}")
    echo
    echo "### $phase"
    echo
    printf '| terminal | chosen as |'
    printf ' %s |' "${columns[@]}"
    printf '\n|---|---|'
    printf -- '---|%.0s' "${columns[@]}"
    printf '\n'
    while IFS=$'\t' read -r terminal label row; do
        printf '| %s | %s |' "$terminal" "$label"
        for c in "${columns[@]}"; do
            outcome=$(awk -F'|' -v p="$phase" -v c="$c" '$1 == p && $2 == c { sub(/^[^|]*[|][^|]*[|]/, ""); print; exit }' \
                "$row/results" 2>/dev/null)
            [ -n "$outcome" ] || outcome="FAIL: no result"
            [ "${outcome#FAIL}" != "$outcome" ] && failures=$((failures + 1))
            printf ' %s |' "$outcome"
        done
        printf '\n'
    done <"$work/index"
done

echo
echo "### Arguments Korvel gives the terminal"
echo
echo "| terminal | chosen as | direct | run.sh | run.sh not executable |"
echo "|---|---|---|---|---|"
while IFS=$'\t' read -r terminal label row; do
    printf '| %s | %s |' "$terminal" "$label"
    for c in direct run.sh "run.sh not executable"; do
        args=$(awk -F'|' -v c="$c" '$1 == c { sub(/^[^|]*[|]/, ""); print; exit }' "$row/words" 2>/dev/null)
        printf ' `%s` |' "${args//$'\t'/'` `'}"
    done
    printf '\n'
done <"$work/index"

echo
if [ $failures -gt 0 ]; then
    echo "$failures cells failed"
    exit 1
fi
echo "every cell passed"
