#!/usr/bin/env bash
# Every picture and clip named by the tables, the layout data and docs/ART.md exists and decodes;
# the range circle fills its square (its scale is read as a diameter in layout units).
set -euo pipefail
cd "$(dirname "$0")/../.."
py=/usr/bin/python3
[ -x "$py" ] || py=python3
exec "$py" - <<'PYTHON'
import csv
import glob
import json
import os
import re
import sys
import wave

from PIL import Image

ASSETS = "assets"
PICTURE = re.compile(r"^(CharacterImage|Background|UI|Effect|Icon|Gatya|Item|Portrait)/[^\s`\"]+$")
problems = []
pictures, clips = {}, {}


def table_rows(name):
    path = os.path.join(ASSETS, "Table", "kalvento - %s.csv" % name)
    if not os.path.exists(path):
        problems.append("missing table %s" % path)
        return []
    with open(path, encoding="utf-8") as f:
        return list(csv.DictReader(f))


for row in table_rows("character_table"):
    pictures.setdefault("CharacterImage/" + row["ImagePass"], set()).add("character table")
for row in table_rows("stagegift_table"):
    if row["ImagePass"] != "none":
        pictures.setdefault(row["ImagePass"], set()).add("stage gift table")
for row in table_rows("story_table"):
    for col in ("EnemyImage0", "EnemyImage1", "MyImage0"):
        if row[col] != "none":
            pictures.setdefault(row[col], set()).add("story table")


def walk(value, where):
    if isinstance(value, dict):
        for v in value.values():
            walk(v, where)
    elif isinstance(value, list):
        for v in value:
            walk(v, where)
    elif isinstance(value, str):
        if value.startswith("Sound/"):
            clips.setdefault(value, set()).add(where)
        elif PICTURE.match(value):
            pictures.setdefault(value, set()).add(where)


for path in sorted(glob.glob(os.path.join(ASSETS, "Layout", "*.json"))):
    with open(path, encoding="utf-8") as f:
        walk(json.load(f), os.path.relpath(path))

with open(os.path.join("docs", "ART.md"), encoding="utf-8") as f:
    for name in re.findall(r"`([^`]+)`", f.read()):
        if PICTURE.match(name) and "…" not in name:
            pictures.setdefault(name, set()).add("docs/ART.md")


def check_picture(name):
    path = os.path.join(ASSETS, name + ".png")
    if not os.path.exists(path):
        return "missing"
    try:
        with Image.open(path) as img:
            img.load()
            if img.width == 0 or img.height == 0:
                return "empty picture"
    except Exception as e:  # a picture that does not decode is the fault we look for
        return "does not decode: %s" % e
    return None


def check_clip(name):
    for ext in (".ogg", ".wav"):
        path = os.path.join(ASSETS, name + ext)
        if os.path.exists(path):
            break
    else:
        return "missing (.ogg or .wav)"
    if ext == ".wav":
        try:
            with wave.open(path) as w:
                if w.getnframes() == 0:
                    return "no samples"
        except Exception as e:
            return "does not decode: %s" % e
        return None
    data = open(path, "rb").read()
    if not data.startswith(b"OggS") or b"\x01vorbis" not in data[:64]:
        return "not Ogg Vorbis"
    last = data.rfind(b"OggS")
    granule = int.from_bytes(data[last + 6:last + 14], "little")
    if granule == 0:
        return "no samples"
    return None


for name in sorted(pictures):
    err = check_picture(name)
    if err:
        problems.append("%s: %s (named by %s)" % (name, err, ", ".join(sorted(pictures[name]))))
for name in sorted(clips):
    err = check_clip(name)
    if err:
        problems.append("%s: %s (named by %s)" % (name, err, ", ".join(sorted(clips[name]))))

ring = os.path.join(ASSETS, "Effect", "range_circle.png")
if os.path.exists(ring):
    with Image.open(ring) as img:
        a = img.convert("RGBA").getchannel("A")
        w, h = a.size
        edges = [a.getpixel((w // 2, 0)), a.getpixel((w // 2, h - 1)), a.getpixel((0, h // 2)),
                 a.getpixel((w - 1, h // 2))]
        corners = [a.getpixel((0, 0)), a.getpixel((w - 1, h - 1))]
        if w != h or min(edges) < 64 or max(corners) > 0:
            problems.append("Effect/range_circle: the ring must touch all four edges of a square picture")

if problems:
    print("\n".join(problems))
    sys.exit(1)
print("assets: %d pictures and %d clips named by the data are present and decode" % (len(pictures), len(clips)))
PYTHON
