# The real program on the window system takes no options of the toolkit or
# of the X connection: each first argument below names the document, which
# opens with its name in the caption, and the program ends with status 0.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
work=$(mktemp -d); trap 'kill ${pid:-} 2>/dev/null || true; rm -rf "$work"' EXIT
cd "$work"

for args in "-reverse" "-display :99" "-title x" "-name x" "-style x" "-platform nonexist"; do
    read -r -a words <<<"$args"
    printf 'print(1)\n' > "./${words[0]}"
    "$KORVEL" "${words[@]}" &
    pid=$!
    win=$(wait_window "$pid") || fail "'$args': no window"
    wait_caption "$win" "${words[0]}"
    close_and_wait "$pid" "$win" 0
done
echo "command line: ok"
