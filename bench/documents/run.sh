#!/usr/bin/env bash
# Builds the document benchmark in Release mode and runs it.
#   bash bench/documents/run.sh [--runs N] [--dir FOLDER]
# FOLDER is where the generated files go (default: a temporary folder under
# /tmp; give a folder on the disk you care about, since saving syncs it).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${KORVEL_BENCH_BUILD:-$here/../../build-bench-documents}
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
ninja -C "$build" bench_documents >/dev/null
[ -n "${DISPLAY:-}" ] || export QT_QPA_PLATFORM=offscreen
exec "$build/bench/bench_documents" "$@"
