#!/usr/bin/env bash
# Installs what is missing, builds, and then starts Korvel or runs the tests.
#   bash build.sh run [FILE]   build and start the editor
#   bash build.sh test         build and run every test
#   bash build.sh bench        build a release binary and run the benchmarks
#   bash build.sh install      build a release binary and install it for this user, with a menu entry
#   bash build.sh uninstall    remove what install put there; the user's files stay
#   bash build.sh terminals    run the real-terminal matrix over every Debian terminal (about ten minutes)
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"

BUILD_PACKAGES=(build-essential cmake ninja-build pkg-config qt6-base-dev qt6-svg-dev libqscintilla2-qt6-dev
                libqt6svg6 fonts-dejavu-core qt6-translations-l10n)
TEST_PACKAGES=(xvfb openbox xdotool xterm x11-utils xclip python3 python3-xlib bash coreutils util-linux procps
               clang libclang-rt-14-dev libglib2.0-bin desktop-file-utils)
# The terminal emulators Debian ships, for the real-terminal matrix.
TERMINAL_PACKAGES=(xterm rxvt-unicode konsole lxterminal kitty alacritty stterm gnome-terminal xfce4-terminal
                   mate-terminal tilix qterminal sakura terminator dbus-daemon xvfb openbox xdotool x11-utils)

as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

install_missing() {
    local missing=()
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
    if [ ${#missing[@]} -gt 0 ]; then
        echo "Installing: ${missing[*]}"
        as_root apt-get update -qq
        as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
    fi
}

configure_and_build() {  # build dir, extra cmake options...
    local dir=$1; shift
    cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
    cmake --build "$dir" --parallel "$(nproc)"
}

case "${1:-run}" in
run)
    install_missing "${BUILD_PACKAGES[@]}"
    configure_and_build build -DCMAKE_BUILD_TYPE=Release -DKORVEL_TESTS=OFF
    shift || true
    exec ./build/Korvel "$@"
    ;;
test)
    install_missing "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
    configure_and_build build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo
    ctest --test-dir build-test --output-on-failure --timeout 600
    # The same tests again with AddressSanitizer and UndefinedBehaviorSanitizer.
    configure_and_build build-asan -DCMAKE_BUILD_TYPE=Debug -DKORVEL_SANITIZE=ON
    ctest --test-dir build-asan --output-on-failure --timeout 900
    # A short bounded fuzz run of every parser that meets untrusted bytes.
    cmake -S tests/fuzz -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DFUZZ_SECONDS="${FUZZ_SECONDS:-60}" >/dev/null
    cmake --build build-fuzz --parallel "$(nproc)"
    ctest --test-dir build-fuzz --output-on-failure
    ;;
bench)
    install_missing "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
    configure_and_build build -DCMAKE_BUILD_TYPE=Release -DKORVEL_TESTS=OFF -DKORVEL_BENCH=ON
    exec bash bench/run.sh ./build/Korvel
    ;;
install)
    install_missing "${BUILD_PACKAGES[@]}" desktop-file-utils
    configure_and_build build -DCMAKE_BUILD_TYPE=Release -DKORVEL_TESTS=OFF
    exec bash packaging/user_install.sh install "$PWD/build"
    ;;
uninstall)
    exec bash packaging/user_install.sh uninstall
    ;;
terminals)
    # Every terminal above runs Korvel's commands on hostile names; prints
    # the matrix and fails on any cell that does not run the exact file.
    install_missing "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${TERMINAL_PACKAGES[@]}"
    cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build build-test --parallel "$(nproc)" --target terminal_cell
    shift
    exec bash tests/terminals/matrix.sh build-test "$@"
    ;;
*)
    echo "usage: bash build.sh run [FILE] | test | bench | install | uninstall | terminals [TERMINAL...]" >&2
    exit 2
    ;;
esac
