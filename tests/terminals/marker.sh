#!/bin/bash
# Stands in for the interpreter and for sudo in the terminal matrix: records
# the folder it runs in and its arguments, byte for byte, one file per call
# in the order of the calls. Started from a launch script, it presses Enter
# for the script's closing prompt, as the user would, so that the terminal
# closes; where the system forbids that, it ends the script a moment later.
# matrix.sh writes the records folder into the copy it uses.
records=@RECORDS@
out="$records/$(date +%s%N).${0##*/}"
{
    printf 'cwd\0%s\0' "$(pwd -P)"
    for a in "$@"; do printf 'arg\0%s\0' "$a"; done
} >"$out.part" && mv "$out.part" "$out"
if tr '\0' '\n' <"/proc/$PPID/cmdline" 2>/dev/null | grep -aq 'run\.sh$'; then
    script=$PPID
    /usr/bin/python3 -c 'import fcntl, termios; fcntl.ioctl(0, termios.TIOCSTI, b"\n")' 2>/dev/null ||
        (sleep 1; kill -TERM "$script") </dev/null >/dev/null 2>&1 &
fi
