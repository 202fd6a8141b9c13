#!/usr/bin/env bash
# Speed and memory of Korvel against a peer editor, in a private X server.
#
#   bash bench/run.sh [options] ./build/Korvel
#
#   -n N        measured runs per editor and case (default 5), after -w warm-up runs (default 1)
#   -c CASES    comma list of startup, open (50,000 lines), open500 (500,000 lines);
#               default startup,open
#   --peer CMD  the peer editor's command (default "geany -i"; "" for none)
#   --no-micro  skip the editor micro-benchmarks
#   -k          keep the work directory (files, logs, raw rows) and print its path
#
# Runs are paired and interleaved (Korvel, peer, Korvel, peer, ...), each with a
# fresh HOME and XDG directories, on an Xvfb screen without a window manager.
# Needs Xvfb and python3-xlib. The micro-benchmarks (keystroke, completion) come
# from build/bench/korvel_microbench, built with -DKORVEL_BENCH=ON.
set -euo pipefail
HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

RUNS=5 WARMUP=1 CASES=startup,open PEER="geany -i" MICRO=1 KEEP=0
while (($#)); do
    case "$1" in
    -n) RUNS=$2; shift 2 ;;
    -w) WARMUP=$2; shift 2 ;;
    -c) CASES=$2; shift 2 ;;
    --peer) PEER=$2; shift 2 ;;
    --no-micro) MICRO=0; shift ;;
    -k) KEEP=1; shift ;;
    -h | --help) sed -n '2,17p' "${BASH_SOURCE[0]}" | sed 's/^# \{0,1\}//'; exit 0 ;;
    -*) echo "run.sh: unknown option $1" >&2; exit 2 ;;
    *) break ;;
    esac
done
[ $# -eq 1 ] || { echo "usage: bash bench/run.sh [options] ./build/Korvel" >&2; exit 2; }
KORVEL=$(realpath "$1")
[ -x "$KORVEL" ] || { echo "run.sh: $KORVEL is not an executable" >&2; exit 2; }
for c in ${CASES//,/ }; do
    case $c in startup | open | open500) ;; *) echo "run.sh: unknown case $c" >&2; exit 2 ;; esac
done

# The X client needs the distribution's python3 with python3-xlib, whatever python3 PATH finds.
PY=""
for p in /usr/bin/python3 python3; do
    if "$p" -c 'import Xlib' 2>/dev/null; then PY=$p; break; fi
done
[ -n "$PY" ] || { echo "run.sh: python3-xlib is missing (apt-get install python3-xlib)" >&2; exit 2; }
command -v Xvfb >/dev/null || { echo "run.sh: Xvfb is missing (apt-get install xvfb)" >&2; exit 2; }

PEER_LABEL=""
if [ -n "$PEER" ]; then
    read -r -a peer_words <<<"$PEER"
    if command -v "${peer_words[0]}" >/dev/null; then
        PEER_LABEL=$(basename "${peer_words[0]}")
    else
        echo "# peer ${peer_words[0]} is not installed: Korvel alone" >&2
        PEER=""
    fi
fi

WORK=$(mktemp -d -t korvel-bench.XXXXXX)
XVFB_PID=""
cleanup() {
    [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null && wait "$XVFB_PID" 2>/dev/null
    if [ "$KEEP" = 1 ]; then echo "# kept $WORK" >&2; else rm -rf "$WORK"; fi
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# ---- inputs, byte for byte the same on every run
mkdir -p "$WORK/files"
F50="$WORK/files/bench_50000.py" F500="$WORK/files/bench_500000.py" WORDS="$WORK/files/words_20000.txt"
"$PY" "$HERE/gen_files.py" python "$F50" 50000
"$PY" "$HERE/gen_files.py" python "$F500" 500000
"$PY" "$HERE/gen_files.py" words "$WORDS" 20000

# ---- private X server, no window manager
exec 3>"$WORK/display"
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -noreset >"$WORK/xvfb.log" 2>&1 &
XVFB_PID=$!
exec 3>&-
for _ in $(seq 200); do [ -s "$WORK/display" ] && break; sleep 0.05; done
[ -s "$WORK/display" ] || { echo "run.sh: Xvfb did not start" >&2; cat "$WORK/xvfb.log" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$WORK/display")"

echo "# Korvel benchmark $(date -u '+%F %T') UTC; $(nproc) cores; load $(cut -d' ' -f1-3 /proc/loadavg)"
echo "# Korvel: $KORVEL"
# Without a display, so that a peer that ignores --version cannot open a window and stay.
[ -n "$PEER" ] && echo "# peer: $PEER ($(env -u DISPLAY timeout 3 "${peer_words[0]}" --version 2>/dev/null </dev/null | head -n1 || true))"
for f in "$F50" "$F500" "$WORDS"; do
    echo "# $(basename "$f"): $(wc -l <"$f") lines, $(wc -c <"$f") bytes, sha256 $(sha256sum "$f" | cut -c1-12)"
done
echo "# $RUNS runs per editor and case after $WARMUP warm-up; Xvfb $DISPLAY 1920x1080, no window manager"

# ---- paired runs
RAW="$WORK/raw.tsv"
: >"$RAW"
run_one() {  # label case idx command...
    local label=$1 case=$2 idx=$3; shift 3
    local dir row title=() status
    dir=$(mktemp -d "$WORK/run.XXXXXX")
    mkdir -p "$dir/home" "$dir/config" "$dir/cache" "$dir/data" "$dir/runtime"
    chmod 700 "$dir/runtime"
    case $case in
    open) title=(--title "$(basename "$F50")"); set -- "$@" "$F50" ;;
    open500) title=(--title "$(basename "$F500")"); set -- "$@" "$F500" ;;
    esac
    row=$(env -u DBUS_SESSION_BUS_ADDRESS -u QT_QPA_PLATFORM -u SESSION_MANAGER \
        HOME="$dir/home" XDG_CONFIG_HOME="$dir/config" XDG_CACHE_HOME="$dir/cache" \
        XDG_DATA_HOME="$dir/data" XDG_RUNTIME_DIR="$dir/runtime" \
        "$PY" "$HERE/xprobe.py" "${title[@]}" --server-pid "$XVFB_PID" --rundir "$dir" -- "$@") || true
    status=$(sed -n 's/.*"status": "\([a-z]*\)".*/\1/p' <<<"$row")
    [ -n "$status" ] || status=error
    if [ "$idx" -ge 1 ]; then
        "$PY" -c 'import json,sys; r=json.loads(sys.argv[1] or "{}"); print("\t".join([sys.argv[2], sys.argv[3], sys.argv[4], sys.argv[5]] + ["" if r.get(k) is None else str(r[k]) for k in ("ms", "idle_ms", "hwm_kb")]))' \
            "$row" "$label" "$case" "$idx" "$status" >>"$RAW"
    fi
    if [ "$status" != ok ]; then
        echo >&2; echo "# $label $case run $idx: $status" >&2; tail -n 5 "$dir/editor.log" >&2 || true
    fi
    printf '.' >&2
    [ "$KEEP" = 1 ] || rm -rf "$dir"
}

for case in ${CASES//,/ }; do
    for ((i = 1 - WARMUP; i <= RUNS; i++)); do
        run_one Korvel "$case" "$i" "$KORVEL"
        if [ -n "$PEER" ]; then run_one "$PEER_LABEL" "$case" "$i" "${peer_words[@]}"; fi
    done
done
echo >&2
echo
"$PY" "$HERE/report.py" "$RAW" Korvel ${PEER_LABEL:+"$PEER_LABEL"}
echo "# visible: spawn -> top-level window mapped (with the file's name in its title when opening);"
echo "# idle: spawn -> editor + X server used <= 20 ms CPU in 300 ms; RSS: sum of VmHWM of the editor's processes"

# ---- editor micro-benchmarks (keystroke, completion, open and save inside the editor)
if [ "$MICRO" = 1 ]; then
    MB=$(dirname "$KORVEL")/bench/korvel_microbench
    echo
    if [ -x "$MB" ]; then
        env -u QT_QPA_PLATFORM HOME="$WORK" XDG_RUNTIME_DIR="$WORK" \
            "$MB" --large "$F500" --medium "$F50" --words "$WORDS" --runs "$RUNS" --out "$WORK" \
            2> >(grep -v '^QStandardPaths' >&2) || echo "# micro-benchmarks failed (status $?)"
    else
        echo "# micro-benchmarks not built: configure with -DKORVEL_BENCH=ON (bash build.sh bench does)"
    fi
fi
