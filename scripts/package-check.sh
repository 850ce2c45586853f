#!/usr/bin/env bash
# Checks what a player installs, from an optimised build (default: build/):
# a prefix install and the Debian package, each unpacked into a scratch root
# and played headless there with a HOME of its own. The game must read its
# data from the installation and write only into the player's XDG folders:
# the settings under ~/.config, the log under ~/.local/state, the records of
# play under ~/.local/share.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "package check: $*" >&2; exit 1; }

# Level 2, Escape at frame 60 (back to the menu, which saves the options),
# then the menu until frame 150.
printf '60 down ESCAPE\n61 up ESCAPE\n' > "$scratch/escape.keys"

# The player's folders under a HOME, as the game names them when no XDG_*
# variable is set.
config_of() { echo "$1/.config/burrower2"; }
state_of() { echo "$1/.local/state/burrower2"; }
data_of() { echo "$1/.local/share/burrower2"; }
no_xdg=(-u XDG_CONFIG_HOME -u XDG_STATE_HOME -u XDG_DATA_HOME)

# play ROOT PROGRAM [HOME]: runs the installed program from / (with a fresh
# HOME unless one is given).
play() {
    local root=$1 program=$2 home=${3:-"$scratch/home-$RANDOM"}
    mkdir -p "$home"
    touch "$scratch/stamp"
    sleep 1 # file times have a resolution of a second on some file systems
    (cd / && env "${no_xdg[@]}" HOME="$home" XDG_RUNTIME_DIR="$scratch" "$program" --headless \
        --fast --seed 7 --level 'Levels\level02.lvl' --keys "$scratch/escape.keys" --frames 150 \
        2>"$scratch/stderr") || fail "$program exited with $?: $(cat "$scratch/stderr")"
    local config state data
    config=$(config_of "$home") state=$(state_of "$home") data=$(data_of "$home")
    grep -q "Loaded level 'Levels\\\\level02.lvl'" "$state/LogFile.log" ||
        fail "$program did not log its level in $state/LogFile.log"
    [[ -s "$config/Options.cfg" ]] || fail "$program did not save Options.cfg in $config"
    local written
    written=$(find "$root" "$home" -newer "$scratch/stamp" -type f |
        grep -v -e "^$config/" -e "^$state/" -e "^$data/" || true)
    [[ -z "$written" ]] || fail "$program wrote outside its folders: $written"
    echo "$program: plays, and writes only" \
        "$(cd "$home" && find .config .local -type f -newer "$scratch/stamp" | sort | tr '\n' ' ')"
}

# The installed editor saves the display settings where the installed game
# reads them: Return answers "can't load config.cfg.", Return again saves.
edit_settings() {
    local program=$1 home=$2
    mkdir -p "$home"
    (cd / && env "${no_xdg[@]}" HOME="$home" xvfb-run -a -s '-screen 0 1024x768x24' \
        "$drive" "$program" "Configuration of Lodestar:Nine game" Return \
        "Configuration of The Burrower 2 game" Return) || fail "$program exited with $?"
    [[ -s "$(config_of "$home")/config.cfg" ]] ||
        fail "$program did not save $(config_of "$home")/config.cfg"
}

# window_class HOME TITLE PROGRAM [ARGUMENT]...: the WM_CLASS of the window
# of that title the program shows under Xvfb, as "instance class".
window_class() {
    local home=$1 title=$2
    shift 2
    (cd / && env "${no_xdg[@]}" HOME="$home" XDG_RUNTIME_DIR="$scratch" \
        xvfb-run -a -s '-screen 0 1024x768x24' bash -c '
            title=$1
            shift
            "$@" 2>/dev/null &
            pid=$!
            window=$(timeout 20 xdotool search --sync --name "^$title\$" | head -n 1)
            [[ -n $window ]] && xprop -id "$window" WM_CLASS
            kill "$pid" 2>/dev/null
            wait "$pid"
            true' _ "$title" "$@") |
        sed -n 's/^WM_CLASS(STRING) = "\(.*\)", "\(.*\)"$/\1 \2/p'
}
drive=$PWD/tests/config_editor/drive-config.sh

echo "== prefix install =="
cmake --install "$build" --prefix "$scratch/prefix" >/dev/null
play "$scratch/prefix" "$scratch/prefix/bin/burrower2"
edit_settings "$scratch/prefix/bin/burrower2-config" "$scratch/home-edited"
play "$scratch/prefix" "$scratch/prefix/bin/burrower2" "$scratch/home-edited"
grep -q '^ 8 Config loaded$' "$(state_of "$scratch/home-edited")/LogFile.log" ||
    fail "the installed game did not read the settings burrower2-config saved"
echo "burrower2-config saves config.cfg in the player's config folder, and the game reads it"
desktop="$scratch/prefix/share/applications/io.github.burrower2.Burrower2.desktop"
desktop-file-validate "$desktop"

# The desktop knows the game's window for its entry by the window's class
# (StartupWMClass), whatever the program file is called; the settings
# editor's windows carry a class of their own. Windowed, 640 x 480: the
# default full screen has no mode under Xvfb.
home="$scratch/home-windowed"
mkdir -p "$(config_of "$home")"
printf '\1\0\0\0\200\2\0\0\340\1\0\0\0\0\0\0\0\0\0\0\1\0\0\0\2\0\0\0\2\0\0\0' \
    >"$(config_of "$home")/config.cfg"
wm_class=$(sed -n 's/^StartupWMClass=//p' "$desktop")
[[ -n "$wm_class" ]] || fail "the desktop entry names no StartupWMClass"
game_class=$(window_class "$home" "The Burrower 2" "$scratch/prefix/bin/burrower2" --fast \
    --frames 100000)
[[ "$game_class" == "$wm_class $wm_class" ]] ||
    fail "the game's window has the class '$game_class', its desktop entry says '$wm_class'"
editor_class=$(window_class "$home" "Configuration of The Burrower 2 game" \
    "$scratch/prefix/bin/burrower2-config")
[[ "$editor_class" == "burrower2-config Burrower2-config" ]] ||
    fail "the settings editor's window has the class '$editor_class'"
echo "window classes: the game '$game_class' (StartupWMClass=$wm_class), the editor '$editor_class'"

appstreamcli validate --no-net --pedantic "$scratch/prefix/share/metainfo/"*.metainfo.xml
for size in 16x16 22x22 24x24 32x32 48x48 64x64 128x128 256x256 scalable; do
    ls "$scratch/prefix/share/icons/hicolor/$size/apps/io.github.burrower2.Burrower2."* >/dev/null
done
for page in burrower2 burrower2-config; do
    zcat "$scratch/prefix/share/man/man6/$page.6.gz" | grep -q '^\.TH ' || fail "no man page $page(6)"
done
echo "installed data: $(du -sh "$scratch/prefix/share/burrower2" | cut -f1)"

echo "== Debian package =="
rm -f "$build"/burrower2_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/burrower2_*.deb)
dpkg-deb -x "$deb" "$scratch/root"
echo "$(basename "$deb"): $(du -h "$deb" | cut -f1); depends: $(dpkg-deb -f "$deb" Depends)"
play "$scratch/root" "$scratch/root/usr/games/burrower2"
lintian_rc=0
lintian --fail-on error "$deb" >"$scratch/lintian" 2>&1 || lintian_rc=$?
grep -v 'running with root privileges' "$scratch/lintian" || true
[[ $lintian_rc -eq 0 ]] || fail "lintian finds errors in $(basename "$deb")"
echo "package check passed"
