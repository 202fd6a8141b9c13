#!/usr/bin/env bash
# Installs Korvel for the current user, or removes it again.
#   bash packaging/user_install.sh install BUILD-DIR   (BUILD-DIR holds Korvel and korvel_icon_png)
#   bash packaging/user_install.sh uninstall
#
# Korvel keeps its own files next to its executable, so it goes into a folder
# the user can write: $XDG_DATA_HOME/korvel (~/.local/share/korvel by
# default), with icon.png beside it. The menu entry is
# $XDG_DATA_HOME/applications/korvel.desktop, and ~/.local/bin/Korvel links to
# the program. A list of what was put where stays in the program folder;
# uninstall removes exactly that and leaves the user's files.
set -euo pipefail

die() { echo "$*" >&2; exit 1; }

[ -n "${HOME:-}" ] || die "HOME is not set."
# A relative XDG_DATA_HOME is no setting at all.
if [[ ${XDG_DATA_HOME:-} == /* ]]; then data_home=$XDG_DATA_HOME; else data_home=$HOME/.local/share; fi
prog=$data_home/korvel
apps=$data_home/applications
entry=$apps/korvel.desktop
bin_dir=$HOME/.local/bin
link=$bin_dir/Korvel
manifest=$prog/.installed
# The files Korvel writes itself; they are the user's.
user_files=(alter.ini key_korvel.ini first.py run.sh shortcut.desktop)

case $prog$link in
*$'\n'*) die "A line end in the folder's name ($prog) is not supported." ;;
esac

# One argument of a desktop entry's Exec key, and then the key's value:
# quoted where the desktop would split or expand the path.
exec_value() {
    local arg=${1//%/%%}
    case $arg in
    *[[:space:]\"\'\\\<\>~\|\&\;\$\*\?\#\(\)\`]*)
        arg=${arg//\\/\\\\}
        arg=${arg//\"/\\\"}
        arg=${arg//\`/\\\`}
        arg=${arg//\$/\\\$}
        arg="\"$arg\""
        ;;
    esac
    entry_value "$arg"
}
# A desktop entry's values are read with backslash escapes.
entry_value() {
    local v=${1//\\/\\\\}
    v=${v//$'\t'/\\t}
    printf '%s' "${v//$'\r'/\\r}"
}

# Makes a folder and the missing ones above it, and says which it made.
made_dirs=()
make_dir() {
    [ -d "$1" ] && return 0
    make_dir "$(dirname "$1")"
    mkdir "$1"
    made_dirs+=("$1")
}

# Puts a file in place in one step, so that a running Korvel or a menu
# reading the entry never sees half of it: the command writes the file named
# by its last argument, which then takes the target's name.
pending=
trap 'rm -f "$pending"' EXIT
place() {  # target mode command...
    local target=$1 mode=$2
    shift 2
    pending=$(mktemp "$(dirname "$target")/.install.XXXXXX")
    "$@" "$pending" || die "$target could not be made."
    chmod "$mode" "$pending"
    mv -f "$pending" "$target"
    pending=
}
copy_to() { cat "$1" >"$2"; }
print_to() { printf '%s\n' "${@:1:$#-1}" >"${!#}"; }

write_entry() {  # file
    local exec icon
    exec=$(exec_value "$prog/Korvel")
    icon=$(entry_value "$prog/icon.png")
    cat >"$1" <<EOF
[Desktop Entry]
Type=Application
Name=Korvel
GenericName=Python editor
GenericName[ru]=Редактор Python
Comment=Write a Python program and run it
Comment[ru]=Редактор и запуск программ на Python
Exec=$exec %f
Icon=$icon
Terminal=false
StartupNotify=false
StartupWMClass=Korvel
Categories=Development;IDE;
MimeType=text/x-python;text/x-python3;
Keywords=python;editor;
EOF
}

install_korvel() {
    local build=${1:?build folder}
    [ -x "$build/Korvel" ] || die "No Korvel in $build."
    [ -x "$build/korvel_icon_png" ] || die "No korvel_icon_png in $build."

    make_dir "$prog"
    make_dir "$apps"
    # The link goes only where there is nothing else: a Korvel in ~/.local/bin
    # that is not this one is the user's.
    local want_link=0
    if [ -L "$link" ] && [ "$(readlink "$link")" = "$prog/Korvel" ]; then
        want_link=1
    elif [ -e "$link" ] || [ -L "$link" ]; then
        echo "Left alone: $link is not a link to this installation."
    else
        make_dir "$bin_dir"
        want_link=1
    fi

    # The list is written before anything is copied, so that an install that
    # stops half-way can still be removed; a second install adds to it.
    local lines=() d
    [ -f "$manifest" ] && mapfile -t lines <"$manifest"
    for d in "${made_dirs[@]}"; do lines+=("dir $d"); done
    lines+=("file $prog/Korvel" "file $prog/icon.png" "file $entry")
    [ $want_link -eq 1 ] && lines+=("link $link")
    # The desktop's list of which program opens which file type, made here
    # when there was none.
    local refresh=0
    if command -v update-desktop-database >/dev/null; then
        refresh=1
        [ -e "$apps/mimeinfo.cache" ] || lines+=("cache $apps/mimeinfo.cache")
    fi
    lines+=("file $manifest")
    mapfile -t lines < <(printf '%s\n' "${lines[@]}" | awk '!seen[$0]++')
    place "$manifest" 644 print_to "${lines[@]}"

    place "$prog/Korvel" 755 copy_to "$build/Korvel"
    place "$prog/icon.png" 644 "$build/korvel_icon_png"
    place "$entry" 644 write_entry
    [ $want_link -eq 1 ] && ln -sfn "$prog/Korvel" "$link"
    # File managers learn from it that Korvel opens .py files.
    if [ $refresh -eq 1 ]; then
        update-desktop-database -q "$apps" || echo "update-desktop-database failed: .py files may not offer Korvel."
    else
        echo "No update-desktop-database (desktop-file-utils): .py files may not offer Korvel under \"Open with\"."
    fi

    echo "Korvel is installed in $prog"
    echo "Menu entry: $entry"
    [ $want_link -eq 1 ] && echo "Command: $link"
    report_user_files
}

report_user_files() {
    local kept=() f
    for f in "${user_files[@]}"; do [ -e "$prog/$f" ] && kept+=("$f"); done
    [ ${#kept[@]} -gt 0 ] && echo "Your files in $prog: ${kept[*]}"
    return 0
}

uninstall_korvel() {
    if [ ! -f "$manifest" ]; then
        echo "Korvel is not installed for this user (no $manifest)."
        return 0
    fi
    local lines=() line kind path dirs=() caches=()
    mapfile -t lines <"$manifest"
    for line in "${lines[@]}"; do
        kind=${line%% *} path=${line#* }
        case $kind in
        file) rm -f -- "$path" ;;
        link) if [ -L "$path" ] && [ "$(readlink "$path")" = "$prog/Korvel" ]; then rm -f -- "$path"; fi ;;
        dir) dirs+=("$path") ;;
        cache) caches+=("$path") ;;
        esac
    done
    if [ -d "$apps" ] && command -v update-desktop-database >/dev/null; then
        update-desktop-database -q "$apps" || true
    fi
    # A list install made goes when it names no program any more.
    local c
    for c in ${caches[@]+"${caches[@]}"}; do
        [ -f "$c" ] && ! grep -qv -e '^\[MIME Cache\]$' -e '^$' "$c" && rm -f -- "$c"
    done
    # Folders install made, the deepest first, and only when nothing else
    # is in them.
    local d
    while IFS= read -r d; do
        if [ -n "$d" ]; then rmdir -- "$d" 2>/dev/null || true; fi
    done < <(printf '%s\n' ${dirs[@]+"${dirs[@]}"} | awk '{ print length($0) "\t" $0 }' | sort -rn | cut -f2-)

    echo "Korvel is removed."
    if [ -d "$prog" ]; then
        local kept=()
        mapfile -t kept < <(LC_ALL=C ls -A "$prog")
        echo "Your files in $prog: ${kept[*]}"
        echo "They stay where they are; delete the folder when you no longer need them."
    fi
}

case "${1:-}" in
install) install_korvel "${2:-}" ;;
uninstall) uninstall_korvel ;;
*) die "usage: bash packaging/user_install.sh install BUILD-DIR | uninstall" ;;
esac
