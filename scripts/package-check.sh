#!/usr/bin/env bash
# Checks what a player installs, from an optimised build (default: build/):
# a prefix install and the Debian package, each unpacked into a scratch root
# and played headless there with a HOME of its own. The game must read its
# data from the installation and write only into the player's XDG folder.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "package check: $*" >&2; exit 1; }

# Level 2, Escape at frame 60 (back to the menu, which saves the options),
# then the menu until frame 150.
printf '60 down ESCAPE\n61 up ESCAPE\n' > "$scratch/escape.keys"

# play ROOT PROGRAM [HOME]: runs the installed program from / (with a fresh
# HOME unless one is given).
play() {
    local root=$1 program=$2 home=${3:-"$scratch/home-$RANDOM"}
    mkdir -p "$home"
    touch "$scratch/stamp"
    sleep 1 # file times have a resolution of a second on some file systems
    (cd / && env -u XDG_DATA_HOME HOME="$home" XDG_RUNTIME_DIR="$scratch" "$program" --headless \
        --fast --seed 7 --level 'Levels\level02.lvl' --keys "$scratch/escape.keys" --frames 150 \
        2>"$scratch/stderr") || fail "$program exited with $?: $(cat "$scratch/stderr")"
    local user="$home/.local/share/burrower2"
    grep -q "Loaded level 'Levels\\\\level02.lvl'" "$user/LogFile.log" ||
        fail "$program did not log its level in $user/LogFile.log"
    [[ -s "$user/Options.cfg" ]] || fail "$program did not save Options.cfg in $user"
    local written
    written=$(find "$root" "$home" -newer "$scratch/stamp" -type f | grep -v "^$user/" || true)
    [[ -z "$written" ]] || fail "$program wrote outside $user: $written"
    echo "$program: plays, and writes only $(ls "$user" | tr '\n' ' ')"
}

# The installed editor saves the display settings where the installed game
# reads them: Return answers "can't load config.cfg.", Return again saves.
edit_settings() {
    local program=$1 home=$2
    mkdir -p "$home"
    (cd / && env -u XDG_DATA_HOME HOME="$home" xvfb-run -a -s '-screen 0 1024x768x24' \
        "$drive" "$program" "Configuration of Lodestar:Nine game" Return \
        "Configuration of The Burrower 2 game" Return) || fail "$program exited with $?"
    [[ -s "$home/.local/share/burrower2/config.cfg" ]] ||
        fail "$program did not save $home/.local/share/burrower2/config.cfg"
}
drive=$PWD/tests/config_editor/drive-config.sh

echo "== prefix install =="
cmake --install "$build" --prefix "$scratch/prefix" >/dev/null
play "$scratch/prefix" "$scratch/prefix/bin/burrower2"
edit_settings "$scratch/prefix/bin/burrower2-config" "$scratch/home-edited"
play "$scratch/prefix" "$scratch/prefix/bin/burrower2" "$scratch/home-edited"
grep -q '^ 8 Config loaded$' "$scratch/home-edited/.local/share/burrower2/LogFile.log" ||
    fail "the installed game did not read the settings burrower2-config saved"
echo "burrower2-config saves config.cfg in the player's folder, and the game reads it"
desktop-file-validate "$scratch/prefix/share/applications/"*.desktop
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
