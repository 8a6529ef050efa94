"""Simulates colour-blind sight on the attribute colours and on battle screenshots.

    python3 tools/art/colour_vision.py                                  # the colour check only
    python3 tools/art/colour_vision.py --battle plain.png --marked marked.png

Reads the five attribute colours from the game's code and art (the battle's HP bars and
bullets, the attribute chart, the characters' bodies), shows them as each kind of eye sees them, measures how far apart every
pair stays (CIELAB distance) and prints the pairs that come closer than --threshold. With two
battle screenshots of the same moment (the attribute marks off and on), also writes the field
as each kind of eye sees it. The pictures go to docs/accessibility/.

The simulation is Machado, Oliveira and Fernandes (2009) at full severity: one 3 × 3 matrix per
deficiency, applied to linear RGB. Needs Debian's python3-pil and fonts-noto-cjk.
"""
import argparse
import os
import re
import sys

from PIL import Image, ImageDraw

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from artlib import text as T  # noqa: E402
from artlib.palette import FRIENDLY  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
OUT = os.path.join(ROOT, "docs", "accessibility")
NAMES = ["fire", "water", "tree", "light", "darkness"]
SHAPES = ["triangle", "circle", "diamond", "star", "square"]

# Machado et al. 2009, severity 1.0, for linear RGB.
SIGHTS = {
    "normal": None,
    "protanopia": ((0.152286, 1.052583, -0.204868),
                   (0.114503, 0.786281, 0.099216),
                   (-0.003882, -0.048116, 1.051998)),
    "deuteranopia": ((0.367322, 0.860646, -0.227968),
                     (0.280085, 0.672501, 0.047413),
                     (-0.011820, 0.042940, 0.968881)),
    "tritanopia": ((1.255528, -0.076749, -0.178779),
                   (-0.078411, 0.930809, 0.147602),
                   (0.004733, 0.691367, 0.303900)),
}


# --- colour maths --------------------------------------------------------------------------------

def to_linear(c):
    c /= 255.0
    return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4


def to_srgb(c):
    c = min(1.0, max(0.0, c))
    c = c * 12.92 if c <= 0.0031308 else 1.055 * c ** (1 / 2.4) - 0.055
    return int(round(c * 255))


def simulate(rgb, sight):
    matrix = SIGHTS[sight]
    if matrix is None:
        return tuple(rgb)
    lin = [to_linear(float(c)) for c in rgb]
    return tuple(to_srgb(sum(m * v for m, v in zip(row, lin))) for row in matrix)


def simulate_image(img, sight):
    """Pixel by pixel, once per distinct colour: the pictures are small crops."""
    rgb = img.convert("RGB")
    if SIGHTS[sight] is None:
        return rgb
    seen = {}
    pixels = []
    for p in rgb.getdata():
        if p not in seen:
            seen[p] = simulate(p, sight)
        pixels.append(seen[p])
    out = Image.new("RGB", rgb.size)
    out.putdata(pixels)
    return out


def to_lab(rgb):
    r, g, b = (to_linear(float(c)) for c in rgb)
    x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047
    y = 0.2126 * r + 0.7152 * g + 0.0722 * b
    z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883

    def f(t):
        return t ** (1 / 3) if t > 216 / 24389 else (24389 / 27 * t + 16) / 116

    fx, fy, fz = f(x), f(y), f(z)
    return 116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)


def distance(a, b):
    la, lb = to_lab(a), to_lab(b)
    return sum((p - q) ** 2 for p, q in zip(la, lb)) ** 0.5


# --- the game's colours ------------------------------------------------------------------------------

def read(path):
    with open(os.path.join(ROOT, path), encoding="utf-8") as f:
        return f.read()


def battle_colours():
    """ATTRIBUTE_COLOR_LIST: the HP bars' fill and the bullets' tint, as float RGBA rows."""
    src = read("src/combat/BattleActiveAction.cpp")
    block = src[src.index("ATTRIBUTE_COLOR_LIST = {{"):]
    block = block[:block.index("}};")]
    rows = re.findall(r"\{([^{}]+)\}", block)
    colours = []
    for row in rows:
        values = [float(v.strip().rstrip("f")) for v in row.split(",")]
        colours.append(tuple(int(round(v * 255)) for v in values[:3]))
    if len(colours) != 5:
        raise SystemExit("expected five battle colours, found %d" % len(colours))
    return colours


def chart_colours():
    """kAttributeColors of the attribute chart."""
    src = read("src/home/ZokuseiDiscPanel.cpp")
    block = src[src.index("kAttributeColors[]"):]
    block = block[:block.index(";")]
    colours = [tuple(int(h[i:i + 2], 16) for i in (0, 2, 4)) for h in re.findall(r"Rgb\(0x([0-9a-fA-F]{6})\)", block)]
    if len(colours) != 5:
        raise SystemExit("expected five chart colours, found %d" % len(colours))
    return colours


def character_colours():
    """The friendly characters' body colour, which is all a card shows of the attribute."""
    return [FRIENDLY[a]["base"] for a in range(5)]


# --- pictures ------------------------------------------------------------------------------------------

INK = (74, 56, 72)
PAPER = (255, 250, 246)


def label(draw, xy, words, size=15, color=INK):
    draw.text(xy, words, font=T.font(size), fill=color)


def swatches(sets, marks):
    """One row per eye, one block per colour set: the colour, and beside it its mark."""
    cell, gap, left, top = 48, 6, 118, 44
    set_w = 5 * (cell + gap) + 24
    img = Image.new("RGB", (left + set_w * len(sets), top + len(SIGHTS) * (cell + gap) + 8), PAPER)
    d = ImageDraw.Draw(img)
    for s, (title, colours) in enumerate(sets):
        x0 = left + s * set_w
        label(d, (x0, 6), title, 15)
        for a in range(5):
            label(d, (x0 + a * (cell + gap), 26), NAMES[a], 11)
    for r, sight in enumerate(SIGHTS):
        y = top + r * (cell + gap)
        label(d, (8, y + 12), sight, 14)
        for s, (_, colours) in enumerate(sets):
            x0 = left + s * set_w
            for a, rgb in enumerate(colours):
                x = x0 + a * (cell + gap)
                d.rectangle((x, y, x + cell - 1, y + cell - 1), fill=simulate(rgb, sight))
                mark = simulate_image(marks[a], sight).resize((20, 20), Image.LANCZOS)
                alpha = marks[a].getchannel("A").resize((20, 20), Image.LANCZOS)
                img.paste(mark, (x + cell - 22, y + 2), alpha)
    return img


def battle_strip(shot, crop):
    """The same part of the field as each eye sees it, side by side."""
    part = shot.convert("RGB").crop(crop)
    w, h = part.size
    img = Image.new("RGB", (len(SIGHTS) * (w + 6) - 6, h + 24), PAPER)
    d = ImageDraw.Draw(img)
    for i, sight in enumerate(SIGHTS):
        img.paste(simulate_image(part, sight), (i * (w + 6), 24))
        label(d, (i * (w + 6) + 2, 3), sight, 14)
    return img


def save(img, name):
    os.makedirs(OUT, exist_ok=True)
    path = os.path.join(OUT, name)
    # A palette keeps the pictures of the docs small; 256 colours hold these crops well.
    img.quantize(256, method=Image.Quantize.MEDIANCUT).save(path, optimize=True)
    print("wrote", os.path.relpath(path, ROOT))


def report(sets, threshold):
    close = []
    for title, colours in sets:
        for sight in SIGHTS:
            seen = [simulate(c, sight) for c in colours]
            for a in range(5):
                for b in range(a + 1, 5):
                    gap = distance(seen[a], seen[b])
                    if gap < threshold:
                        close.append((title, sight, NAMES[a], NAMES[b], gap))
    for title, sight, a, b, gap in close:
        print("%-16s %-13s %-8s ~ %-8s  distance %5.1f" % (title, sight, a, b, gap))
    if not close:
        print("no pair closer than %.0f" % threshold)
    return close


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--battle", help="a battle screenshot with the attribute marks off")
    ap.add_argument("--marked", help="the same battle moment with the marks on")
    ap.add_argument("--crop", default="20,100,240,480", help="x0,y0,x1,y1 of the field to show (pixels)")
    ap.add_argument("--threshold", type=float, default=20,
                    help="CIELAB distance under which two small patches are hard to tell apart")
    args = ap.parse_args()
    sets = [("battle: HP bar, bullet", battle_colours()), ("attribute chart", chart_colours()),
            ("characters' bodies", character_colours())]
    marks = [Image.open(os.path.join(ROOT, "assets", "UI", "mark_attr%d.png" % a)).convert("RGBA") for a in range(5)]
    report(sets, args.threshold)
    save(swatches(sets, marks), "colours.png")
    crop = tuple(int(v) for v in args.crop.split(","))
    for name, path in (("battle_plain.png", args.battle), ("battle_marked.png", args.marked)):
        if path:
            save(battle_strip(Image.open(path), crop), name)


if __name__ == "__main__":
    main()
