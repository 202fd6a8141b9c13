#!/usr/bin/env bash
# One row of the terminal matrix, run by matrix.sh inside the row's own X
# display and D-Bus session with the row's PATH and DESKTOP_SESSION already
# set: every command once on a first start of the terminal, then again
# beside a plain window of it that is already open (some terminals hand a
# second start to the running one). Writes one line per cell to
# $ROW/results ("phase|column|outcome") and Korvel's terminal arguments to
# $ROW/words ("column|arguments").
#   bash row.sh ROW_DIR CELL_PROGRAM OPENER
set -uo pipefail
row=$1 cell=$2 opener=$3
records=$row/records start=$row/start
doc_dir=$row/docs/"doc dir \"q\" it's \$(cd;touch PWNED) \`cd;touch PWNED\`"
doc=$doc_dir/"-it's \"my\" prog \$(cd;touch PWNED).py"
# Without quotes, so that a shell reading the name whole would run the
# substitutions instead of stopping at an unclosed quote.
subst_dir=$row/docs/"subst dir \$(cd;touch PWNED)"
subst_doc=$subst_dir/"x\$(cd;touch PWNED) \`cd;touch PWNED\`.py"
odd_dir=$row/docs/"bytes "$'\xfe'" dir"
odd_doc=$odd_dir/"bytes "$'\xff'" \$(cd;touch PWNED).py"
prog_dir=$row/prog/"prog dir \"q\" it's \$(cd;touch PWNED) \`cd;touch PWNED\`"
mkdir -p "$records" "$start" "$doc_dir" "$subst_dir" "$odd_dir" "$prog_dir"
for d in "$doc" "$subst_doc" "$odd_doc"; do printf 'print("hello")\n' >"$d"; done
real_home=$(getent passwd "$(id -u)" | cut -d: -f6)

# What the markers record, in the order of their calls: a folder and the
# arguments of each call, calls separated by "--".
expected_records() {  # folder args... [-- folder args...]
    local folder
    while [ $# -gt 0 ]; do
        folder=$(cd "$1" && pwd -P); shift
        printf 'cwd\0%s\0' "$folder"
        while [ $# -gt 0 ] && [ "$1" != -- ]; do printf 'arg\0%s\0' "$1"; shift; done
        [ $# -gt 0 ] && shift
    done
}

injected() {
    find "$row" -name 'PWNED*' | grep -q . && return 0
    [ -e "$real_home/PWNED" ] || [ -e /PWNED ] || [ -e /tmp/PWNED ]
}

cell() {  # phase column command document [not-executable]
    local phase=$1 column=$2 command=$3 document=$4 noexec=${5:-}
    rm -f "$records"/* "$doc_dir/run.sh" "$subst_dir/run.sh" "$odd_dir/run.sh" "$prog_dir/run.sh"
    local path=$PATH
    [ -n "$noexec" ] && path=$row/nochmod:$PATH
    # Into files, not a pipe: the terminal inherits them and may outlive
    # the cell.
    local status
    (cd "$start" && PATH=$path exec "$cell" -platform offscreen "$command" "$prog_dir" "$document" "$row/bin/marker" \
        >"$row/cell.out" 2>"$row/cell.err")
    status=$?
    [ "$phase" = "first start" ] && printf '%s|%s\n' "$column" "$(head -n1 "$row/cell.out")" >>"$row/words"
    if [ $status -ne 0 ]; then
        local why
        why=$(tr '\n' ' ' <"$row/cell.err")
        # Names that are not UTF-8 reach the terminal only once Korvel can
        # save such a document; until then the cell shows what stopped it.
        if [ "$document" = "$odd_doc" ] && [[ $why == "Unable to "* ]]; then
            why=${why%%\"*}
            printf '%s|%s|not reached (Korvel: %s)\n' "$phase" "$column" "${why% }" >>"$row/results"
        else
            printf '%s|%s|FAIL: Korvel: %s\n' "$phase" "$column" "$why" >>"$row/results"
        fi
        return
    fi
    local expected=$row/expected folder=${document%/*} file=${document##*/}
    [ "${file#-}" != "$file" ] && file=./$file
    local calls=1 program=marker
    case $command in
    direct) expected_records "$start" "$document" >"$expected" ;;
    script) expected_records "$folder" --version -- "$folder" "$file" >"$expected"; calls=2 ;;
    version) expected_records "$prog_dir" --version >"$expected" ;;
    install) expected_records "$prog_dir" apt install python3-tk >"$expected"; program=sudo ;;
    esac
    # A cell ends when its calls are recorded; one that must not run gets a
    # few seconds to show that it does not.
    local limit=300 have=0
    [ -n "$noexec" ] && limit=30
    for _ in $(seq $limit); do
        have=$(find "$records" -type f ! -name '*.part' | wc -l)
        [ "$have" -ge "$calls" ] && break
        sleep 0.1
    done
    sleep 0.5
    local outcome got=$row/got
    find "$records" -type f ! -name '*.part' | sort | xargs -r cat >"$got"
    if injected; then
        outcome="FAIL: injected command ran"
        find "$row" -name 'PWNED*' -delete
        rm -f "$real_home/PWNED" /PWNED /tmp/PWNED
    elif [ ! -s "$got" ]; then
        if [ -n "$noexec" ]; then outcome="ok: not run"; else outcome="FAIL: nothing ran"; fi
    elif cmp -s "$expected" "$got" && [ "$(ls "$records" | sed 's/^[0-9]*[.]//' | sort -u)" = "$program" ]; then
        outcome=ok
    else
        outcome="FAIL: got $(tr '\0' ' ' <"$got" | cat -v) from $(ls "$records" | tr '\n' ' ')"
    fi
    printf '%s|%s|%s\n' "$phase" "$column" "$outcome" >>"$row/results"
}

visible_windows() { xdotool search --onlyvisible --name '' 2>/dev/null | wc -l; }

phase() {
    cell "$1" direct direct "$doc"
    cell "$1" run.sh script "$doc"
    cell "$1" version version "$doc"
    cell "$1" install install "$doc"
    cell "$1" "\$(…) direct" direct "$subst_doc"
    cell "$1" "\$(…) run.sh" script "$subst_doc"
    cell "$1" "bytes direct" direct "$odd_doc"
    cell "$1" "bytes run.sh" script "$odd_doc"
    cell "$1" "run.sh not executable" script "$subst_doc" noexec
}

phase "first start"
sleep 1
before=$(visible_windows)
(cd "$start" && exec setsid "$opener" >"$row/opener.log" 2>&1) &
opened="FAIL: no window appeared"
for _ in $(seq 150); do
    if [ "$(visible_windows)" -gt "$before" ]; then
        opened=yes
        break
    fi
    sleep 0.1
done
printf 'beside an open window|open window|%s\n' "$opened" >>"$row/results"
sleep 1
phase "beside an open window"
