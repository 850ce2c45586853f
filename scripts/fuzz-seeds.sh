#!/usr/bin/env bash
# Usage: scripts/fuzz-seeds.sh DATA_DIR CORPUS_DIR
# Fills CORPUS_DIR/<target>/ with the shipped files each fuzz target reads,
# from a built data folder (build/game), so the fuzzers start from real
# files rather than from nothing. CORPUS_DIR is made afresh.
set -euo pipefail
cd "$(dirname "$0")/.."

if [[ $# -ne 2 ]]; then
    echo "usage: $0 DATA_DIR CORPUS_DIR" >&2
    exit 2
fi
data=$1
corpus=$2
if [[ ! -f "$data/anims/anims.ani" ]]; then
    echo "$0: '$data' is no built data folder (no anims/anims.ani)" >&2
    exit 1
fi

rm -rf "$corpus"
for target in level anims enemies things sounds menu options settings timeline tga; do
    mkdir -p "$corpus/$target"
done

cp "$data"/Levels/*.lvl "$corpus/level/"
cp "$data/anims/anims.ani" "$corpus/anims/"
cp "$data/Levels/enemy.en" "$corpus/enemies/"
cp "$data/Levels/things.thx" "$corpus/things/"
cp "$data/Sounds/main.sel" "$corpus/sounds/"
cp "$data/Levels.mnu" "$corpus/menu/"
cp tests/replays/*.keys "$corpus/timeline/"
[[ -d "$data/demos" ]] && cp "$data"/demos/*.keys "$corpus/timeline/" 2>/dev/null || true

# The player's files are not shipped: a copy a run left in the data folder if
# there is one, and the files the game writes for a new player.
[[ -f "$data/Options.cfg" ]] && cp "$data/Options.cfg" "$corpus/options/" || true
[[ -f "$data/config.cfg" ]] && cp "$data/config.cfg" "$corpus/settings/" || true
# music, sound, joystick sensitivity 50, the ten default keys
printf '\x01\x01\x32\x00\x00\x00\x20\x28\x26\x25\x27\x73\x71\x74\x70\x72' \
    >"$corpus/options/default.cfg"
# version 1, 640 x 480, desktop depth, full screen, texture depth 1, scale 2, compression 2
printf '\x01\x00\x00\x00\x80\x02\x00\x00\xe0\x01\x00\x00\x00\x00\x00\x00' >"$corpus/settings/default.cfg"
printf '\x01\x00\x00\x00\x01\x00\x00\x00\x02\x00\x00\x00\x02\x00\x00\x00' >>"$corpus/settings/default.cfg"

# The pictures ship gzip-compressed and the reader takes both forms: the
# smallest few as shipped and unpacked, so mutations reach the pixel reader.
mapfile -t smallest < <(find "$data/images" -name '*.tga' -printf '%s %p\n' | sort -n | awk 'NR <= 6 { print $2 }')
for tga in "${smallest[@]}"; do
    name=$(basename "$(dirname "$tga")")_$(basename "$tga" .tga)
    cp "$tga" "$corpus/tga/$name.gz.tga"
    gzip -dc "$tga" >"$corpus/tga/$name.tga" 2>/dev/null || rm -f "$corpus/tga/$name.tga"
done
cp "$data/font.tga" "$corpus/tga/font.gz.tga"

for target in "$corpus"/*/; do
    echo "$(basename "$target"): $(find "$target" -type f | wc -l) seeds"
done
