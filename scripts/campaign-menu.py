#!/usr/bin/env python3
"""Writes the levels menu for the levels in content/levels/.

Each level goes to the world its source names (`world N`), in the order of
its number (level7 before level12). Only the first level and its world are
open: the game opens each level a player reaches and remembers it in the
player's Progress.txt. The level pictures the menu shows ("level42_a" and "level42_i", painted from the
level by the data build) get their animations in content/anims.txt, which
replace the ones written before.

    scripts/campaign-menu.py [CONTENT_DIR]      (default: content)
"""
import os
import re
import sys

WORLDS = 10


def level_sources(content):
    folder = os.path.join(content, "levels")
    found = []
    for name in os.listdir(folder):
        m = re.fullmatch(r"level(\d+)\.txt", name)
        if not m:
            continue
        with open(os.path.join(folder, name), encoding="latin-1") as f:
            world = re.search(r"^\s*world (\d+)\s*$", f.read(), re.M)
        found.append((int(m.group(1)), name[:-4], int(world.group(1)) if world else 0))
    return sorted(found)


def menu_text(levels):
    lines = []
    first = levels[0][1] if levels else None
    for world in range(WORLDS):
        names = [name for _, name, w in levels if w == world]
        lines.append("world open" if first in names else "world locked")
        for name in names:
            state = "open" if name == first else "locked"
            lines.append(f'  level {state} "{name}_a" "{name}_i" "{name}.lvl"')
    return "\n".join(lines) + "\n"


def anims_text(old, levels):
    blocks = re.split(r"(?m)^(?=anim )", old)
    picture = re.compile(r'anim "level\d+_[ai]" ')
    kept, at = [], None
    for block in blocks:
        if picture.match(block):
            if at is None:
                at = len(kept)
            continue
        kept.append(block)
    new = "".join(
        f'anim "{name}_{k}" 176 160\n  frame "menu\\level_{name}_{k}.tga"\n'
        for _, name, _ in levels
        for k in "ai"
    )
    kept.insert(len(kept) if at is None else at, new)
    return "".join(kept)


def main():
    content = sys.argv[1] if len(sys.argv) > 1 else "content"
    levels = level_sources(content)
    with open(os.path.join(content, "menu.txt"), "w") as f:
        f.write(menu_text(levels))
    path = os.path.join(content, "anims.txt")
    with open(path, encoding="latin-1") as f:
        old = f.read()
    with open(path, "w", encoding="latin-1") as f:
        f.write(anims_text(old, levels))
    print(f"{len(levels)} levels in {len({w for _, _, w in levels})} worlds")


if __name__ == "__main__":
    main()
