#!/usr/bin/env bash
# Runs a command against a private Xvfb display with openbox as window manager.
set -euo pipefail
workdir=$(mktemp -d)
exec 3>"$workdir/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >"$workdir/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 100); do [ -s "$workdir/display" ] && break; sleep 0.05; done
export DISPLAY=":$(head -n1 "$workdir/display")"
export XDG_CONFIG_HOME="$workdir/config" HOME="$workdir/home"
mkdir -p "$HOME" "$XDG_CONFIG_HOME"
openbox --sm-disable >"$workdir/openbox.log" 2>&1 &
wm=$!
for _ in $(seq 100); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break; sleep 0.05; done
cleanup() { kill "$wm" "$xvfb" 2>/dev/null || true; wait 2>/dev/null || true; rm -rf "$workdir"; }
trap cleanup EXIT
status=0
"$@" || status=$?
exit $status
