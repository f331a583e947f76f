#!/usr/bin/env python3
"""Compiles the hand-drawn level maps (tools/levels/*.levels) into data/gameData.json.

A .levels file holds the levels of one biome:

    biome Fire
    level 3 "Twin Flames"
    multiplier 1.2
    boss AllRightLeft          (optional: makes it a boss level with that movement)
    map 12                     (the row of the first map line; each further line is one row lower)
      . . 1 1 . 1 1 . .        even rows start with two spaces,
       . 2 F 2 . 2 F 2 .       odd rows with three (they sit half a cell to the right)
    end

Each map row has nine cells, columns -4 to 4: "." is empty, 1-4 a plain block of the biome with
that health, F E W G P S an element block (Fire, Earth, Water, Growth, Poison, Shadow). Text after
"#" is a comment. Run with --check to verify that data/gameData.json matches the maps.
Needs nothing beyond the Python 3 standard library.
"""
import argparse
import json
import pathlib
import sys

BIOMES = {"Fire": 0, "Earth": 1, "Water": 2, "Growth": 3, "Poison": 4, "Shadow": 5}
PLAIN = {"Fire": 7, "Earth": 8, "Water": 9, "Growth": 10, "Shadow": 11, "Poison": 12}
ELEMENTS = {"E": 0, "F": 1, "G": 2, "P": 3, "W": 4, "S": 5}
# Element blocks keep the health the game gives them elsewhere: Growth blocks carry three.
ELEMENT_HEALTH = {"G": 3}
ELEMENT_POINTS = 100
MOVEMENTS = ["AllRightLeft", "AllUpDown", "ColumnsRightLeft", "RandomUpDown", "VerticalWave",
             "HorizontalWave", "RotateAroundElements", "BreatheFromCenter"]
NO_MOVEMENT = 8
COLUMNS = range(-4, 5)
ROWS = range(-5, 14)
CELL_SIZE = {"x": 1.2, "y": 1.0, "z": 1.0}


class LevelError(Exception):
    pass


def parse_file(path):
    biome = None
    levels = []
    level = None
    map_row = None
    for number, raw in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        where = f"{path.name}:{number}"
        line = raw.split("#", 1)[0].rstrip()
        if map_row is not None:
            if line.strip() == "end":
                map_row = None
                continue
            if not line.strip():
                raise LevelError(f"{where}: map of level {level['levelId']} has no 'end'")
            add_row(level, line, map_row, where)
            map_row -= 1
            continue
        if not line.strip():
            continue
        word, _, rest = line.strip().partition(" ")
        rest = rest.strip()
        if word == "biome":
            if rest not in BIOMES:
                raise LevelError(f"{where}: unknown biome {rest!r}")
            biome = rest
        elif word == "level":
            if biome is None:
                raise LevelError(f"{where}: 'level' before 'biome'")
            ident, _, name = rest.partition(" ")
            level = {"levelId": int(ident), "levelName": name.strip().strip('"'), "biome": biome,
                     "multiplier": 1.0, "boss": None, "cells": {}, "where": where}
            levels.append(level)
        elif word == "multiplier":
            level["multiplier"] = float(rest)
        elif word == "boss":
            if rest not in MOVEMENTS:
                raise LevelError(f"{where}: unknown boss movement {rest!r}")
            level["boss"] = MOVEMENTS.index(rest)
        elif word == "map":
            if level is None:
                raise LevelError(f"{where}: 'map' before 'level'")
            map_row = int(rest)
        else:
            raise LevelError(f"{where}: unknown word {word!r}")
    if map_row is not None:
        raise LevelError(f"{path.name}: the last map has no 'end'")
    return levels


def add_row(level, line, row, where):
    if row not in ROWS:
        raise LevelError(f"{where}: row {row} is outside rows -5 to 13")
    indent = len(line) - len(line.lstrip(" "))
    expected = 3 if row & 1 else 2
    if indent != expected:
        raise LevelError(f"{where}: row {row} must start with {expected} spaces (found {indent})")
    tokens = line.split()
    if len(tokens) != len(COLUMNS):
        raise LevelError(f"{where}: row {row} has {len(tokens)} cells, needs {len(COLUMNS)}")
    for column, token in zip(COLUMNS, tokens):
        if token == ".":
            continue
        if token in "1234":
            cell = (PLAIN[level["biome"]], int(token), 50 * int(token))
        elif token in ELEMENTS:
            cell = (ELEMENTS[token], ELEMENT_HEALTH.get(token, 1), ELEMENT_POINTS)
        else:
            raise LevelError(f"{where}: unknown cell {token!r}")
        level["cells"][(column, row)] = cell


def to_record(level):
    blocks = []
    # Build order: top row first, left to right, so the field fills from the top down.
    for (column, row), (hex_type, health, points) in sorted(level["cells"].items(), key=lambda c: (-c[0][1], c[0][0])):
        blocks.append({"hexType": hex_type, "health": health, "points": points,
                       "hexScaleFactor": {"x": 1.0, "y": 1.0},
                       "cellLocation": {"x": column, "y": row, "z": 0}})
    return {"levelId": level["levelId"], "levelName": level["levelName"], "biomeType": BIOMES[level["biome"]],
            "hexData": blocks, "gridCellSize": CELL_SIZE, "gridCellPosition": {"x": 0.0, "y": 0.0, "z": 0.0},
            "pointMultiplier": level["multiplier"], "isBossLevel": level["boss"] is not None,
            "movementType": NO_MOVEMENT if level["boss"] is None else level["boss"]}


def render(levels):
    """The level file's text: one level object per block of lines, one block per line."""
    out = ['{\n  "allLevelData": [\n']
    for i, level in enumerate(levels):
        record = to_record(level)
        blocks = record.pop("hexData")
        head = json.dumps(record, ensure_ascii=False)[:-1]
        out.append("    " + head + ', "hexData": [\n')
        out.append(",\n".join("      " + json.dumps(b) for b in blocks))
        out.append("\n    ]}" + ("," if i + 1 < len(levels) else "") + "\n")
    out.append("  ]\n}\n")
    return "".join(out)


def main():
    here = pathlib.Path(__file__).resolve().parent
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--source", type=pathlib.Path, default=here, help="folder of the .levels files")
    parser.add_argument("--out", type=pathlib.Path, default=here.parent.parent / "data" / "gameData.json")
    parser.add_argument("--check", action="store_true", help="only compare the output with the existing file")
    args = parser.parse_args()
    try:
        levels = []
        for path in sorted(args.source.glob("*.levels")):
            levels.extend(parse_file(path))
    except (LevelError, ValueError) as e:
        print(f"build_levels: {e}", file=sys.stderr)
        return 2
    levels.sort(key=lambda l: (BIOMES[l["biome"]], l["levelId"]))
    text = render(levels)
    if args.check:
        current = args.out.read_text(encoding="utf-8") if args.out.exists() else ""
        if current != text:
            print(f"build_levels: {args.out} is out of date; run tools/levels/build_levels.py", file=sys.stderr)
            return 1
        print(f"build_levels: {args.out.name} matches the {len(levels)} maps")
        return 0
    args.out.write_text(text, encoding="utf-8")
    print(f"build_levels: wrote {len(levels)} levels to {args.out}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
