#!/usr/bin/env python3
"""Contact sheets for looking at the art: every character with its row number, and every other
picture with its name, on a checkerboard so transparency shows.

    python3 tools/art/contact_sheet.py [assets dir] [out dir]   → out/contact_characters.png,
                                                                  out/contact_effects.png
"""
import glob
import os
import sys

from PIL import Image, ImageDraw

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))

from artlib import text as T  # noqa: E402

FOLDERS = ["UI", "Effect", "Gatya", "Item", "Background", "Portrait"]


def checker(w, h, cell=16):
    img = Image.new("RGBA", (w, h), (236, 232, 240, 255))
    d = ImageDraw.Draw(img)
    for y in range(0, h, cell):
        for x in range((y // cell) % 2 * cell, w, cell * 2):
            d.rectangle((x, y, x + cell - 1, y + cell - 1), fill=(214, 210, 222, 255))
    return img


def label(text, size=18):
    return T.plain(text, size, (60, 40, 60))


def sheet(items, cell, cols, caption_h=28):
    rows = (len(items) + cols - 1) // cols
    img = Image.new("RGBA", (cols * cell, rows * (cell + caption_h)), (250, 248, 252, 255))
    for i, (name, pic) in enumerate(items):
        x, y = (i % cols) * cell, (i // cols) * (cell + caption_h)
        bg = checker(cell - 8, cell - 8)
        k = min(1.0, (cell - 12) / pic.width, (cell - 12) / pic.height)
        thumb = pic.convert("RGBA")
        if k < 1.0:
            thumb = thumb.resize((max(1, int(pic.width * k)), max(1, int(pic.height * k))), Image.LANCZOS)
        bg.alpha_composite(thumb, ((bg.width - thumb.width) // 2, (bg.height - thumb.height) // 2))
        img.alpha_composite(bg, (x + 4, y + 4))
        cap = T.fit(label(name), cell - 8, caption_h - 4)
        img.alpha_composite(cap, (x + (cell - cap.width) // 2, y + cell + 2))
    return img


def main():
    assets = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "assets")
    out = sys.argv[2] if len(sys.argv) > 2 else os.path.join(ROOT, "out")
    os.makedirs(out, exist_ok=True)
    chars = sorted(glob.glob(os.path.join(assets, "CharacterImage", "chara_*.png")))
    items = [(os.path.basename(p)[6:9], Image.open(p)) for p in chars]
    if items:
        sheet(items, 136, 15).save(os.path.join(out, "contact_characters.png"))
    others = []
    for folder in FOLDERS:
        for p in sorted(glob.glob(os.path.join(assets, folder, "*.png"))):
            others.append((folder + "/" + os.path.basename(p)[:-4], Image.open(p)))
    sheet(others, 200, 10).save(os.path.join(out, "contact_effects.png"))
    print("wrote", os.path.join(out, "contact_characters.png"), "and contact_effects.png")


if __name__ == "__main__":
    main()
