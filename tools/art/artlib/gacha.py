"""Gacha chests and the group pictures (banners showing a few of the pool's characters)."""
import math
import random

from . import paint as P
from .canvas import Canvas
from .palette import GOLD, GOLD_DARK, INK, WHITE, mix

CHESTS = [
    # body, bands, glow: index = chest number of the gacha screen
    ((190, 130, 86), (150, 150, 170), None),
    ((120, 170, 230), (220, 230, 250), None),
    ((200, 210, 230), (150, 160, 190), (220, 236, 255)),
    ((255, 200, 80), (220, 140, 40), (255, 230, 150)),
    ((240, 140, 220), (255, 220, 100), (255, 200, 255)),
]


def chest(n, size=256):
    body_c, band_c, glow = CHESTS[n]
    c = Canvas(size, size)
    s = size / 256
    if glow:
        c.put(P.radial_fill(c.size, (128 * s * c.k, 140 * s * c.k), 126 * s * c.k, P.rgba(glow, 200), P.rgba(glow, 0),
                            falloff=0.8))
    line = mix(body_c, INK, 0.6)
    box = c.rrect((40 * s, 118 * s, 216 * s, 222 * s), 18 * s)
    lid = c.mask(lambda d, k: d.chord((40 * s * k, 56 * s * k, 216 * s * k, 176 * s * k), 180, 360, fill=255))
    lid = P.union(lid, c.rrect((40 * s, 110 * s, 216 * s, 126 * s), 4 * s))
    c.shadow(P.union(box, lid), 5 * s, 6 * s, 70)
    c.round(box, body_c, line=line, width=6 * s, highlight=False)
    c.round(lid, mix(body_c, WHITE, 0.15), line=line, width=6 * s)
    for x in (78, 178):
        band = P.intersect(P.union(box, lid), c.rrect(((x - 10) * s, 40 * s, (x + 10) * s, 230 * s), 0))
        c.fill(band, band_c)
        c.fill(P.intersect(band, c.rrect(((x - 10) * s, 40 * s, (x - 4) * s, 230 * s), 0)), WHITE, 90)
    lock = c.rrect((110 * s, 110 * s, 146 * s, 152 * s), 8 * s)
    c.round(lock, GOLD if n != 3 else (255, 240, 170), line=GOLD_DARK, width=4 * s, highlight=False)
    c.fill(c.circle(128 * s, 126 * s, 5 * s), (120, 70, 30))
    if n >= 3:
        for x, y, r in ((44, 54, 16), (212, 70, 12), (200, 30, 9), (30, 110, 9)):
            m = c.star(x * s, y * s, r * s, r * 0.3 * s, n=4, round_px=1)
            c.fill(c.grow(m, 2 * s), GOLD_DARK)
            c.fill(m, WHITE)
    if n == 4:
        gem = c.poly([(128 * s, 72 * s), (146 * s, 88 * s), (128 * s, 106 * s), (110 * s, 88 * s)])
        c.round(gem, (130, 220, 255), line=(50, 90, 150), width=4 * s)
    return c.finish()


GROUP_STYLES = {
    1: dict(sky=((255, 214, 170), (255, 244, 214)), deco=(255, 206, 90)),      # gold pool: warm, coins
    2: dict(sky=((150, 200, 255), (220, 240, 255)), deco=(200, 240, 255)),     # crystal pool: sparkles
    3: dict(sky=((255, 170, 150), (170, 230, 170)), deco=(150, 210, 255)),     # fire, water, tree
    4: dict(sky=((255, 236, 150), (170, 140, 230)), deco=(255, 250, 220)),     # light and dark
}


def group_picture(number, pool_pictures, w=1000, h=480):
    """A banner: the group's colours, a frame and three of its rarest characters standing in front."""
    style = GROUP_STYLES.get(number, dict(sky=((220, 200, 255), (255, 240, 250)), deco=(255, 255, 255)))
    rng = random.Random(60 + number)
    c = Canvas(w, h, k=2)
    frame = c.rrect((6, 6, w - 6, h - 6), 48)
    c.fill(frame, (255, 255, 255))
    inner = c.shrink(frame, 14)
    c.gradient(inner, style["sky"][0], style["sky"][1], (0, 0, w, h))
    rays = c.mask(lambda d, k: [d.polygon([(w / 2 * k, h * 1.1 * k),
                                           ((w / 2 + math.cos(a - 0.08) * w) * k, (h * 1.1 + math.sin(a - 0.08) * w) * k),
                                           ((w / 2 + math.cos(a + 0.08) * w) * k, (h * 1.1 + math.sin(a + 0.08) * w) * k)],
                                          fill=255) for a in [math.pi + math.pi * (i + 0.5) / 12 for i in range(12)]])
    c.fill(P.intersect(rays, inner), WHITE, 70)
    for _ in range(16):
        x, y, r = rng.uniform(40, w - 40), rng.uniform(30, h * 0.6), rng.uniform(8, 20)
        if number == 1:
            m = c.circle(x, y, r)
            c.round(P.intersect(m, inner), GOLD, line=GOLD_DARK, width=2, highlight=False)
        else:
            m = c.star(x, y, r, r * 0.3, n=4, round_px=1)
            c.fill(P.intersect(m, inner), style["deco"], 230)
    c.fill(P.subtract(frame, c.shrink(frame, 6)), (240, 150, 190))
    c.fill(P.subtract(c.shrink(frame, 14), c.shrink(frame, 19)), WHITE, 200)
    slots = [(w * 0.22, h * 0.6, 300), (w * 0.78, h * 0.6, 300), (w * 0.5, h * 0.55, 380)]
    for (x, y, s), pic in zip(slots, pool_pictures[:3]):
        big = pic.resize((s, s), resample=3)
        layer = P.blank((w, h))
        layer.alpha_composite(big, (int(x - s / 2), int(y - s / 2)))
        layer = layer.resize(c.size, resample=3)
        layer.putalpha(P.intersect(layer.getchannel("A"), inner))
        c.put(layer)
    return c.finish()
