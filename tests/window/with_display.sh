#!/usr/bin/env bash
# Runs a command against a private Xvfb display with openbox as window manager.
set -euo pipefail
workdir=$(mktemp -d)
exec 3>"$workdir/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >"$workdir/xvfb.log" 2>&1 &
xvfb=$!
wm=
cleanup() { kill $wm $xvfb 2>/dev/null || true; wait 2>/dev/null || true; rm -rf "$workdir"; }
trap cleanup EXIT
# A loaded machine can take seconds to bring the server up.
for _ in $(seq 600); do [ -s "$workdir/display" ] && break; kill -0 $xvfb 2>/dev/null || break; sleep 0.05; done
[ -s "$workdir/display" ] || { echo "Xvfb did not start" >&2; cat "$workdir/xvfb.log" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$workdir/display")"
export XDG_CONFIG_HOME="$workdir/config" HOME="$workdir/home"
mkdir -p "$HOME" "$XDG_CONFIG_HOME"
openbox --sm-disable >"$workdir/openbox.log" 2>&1 &
wm=$!
# Ready once it announces what it supports (window activation among it);
# on a busy machine that can take a few seconds.
wm_ready() { xprop -root _NET_SUPPORTED 2>/dev/null | grep -q '_NET_ACTIVE_WINDOW'; }
for _ in $(seq 400); do wm_ready && break; sleep 0.05; done
wm_ready || { echo "openbox did not start" >&2; cat "$workdir/openbox.log" >&2; exit 1; }
status=0
"$@" || status=$?
exit $status
