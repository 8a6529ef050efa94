"""Panels, buttons, frames, bars and banners. Stretchable ones are drawn for nine-slice use:
the corners fit inside the slice border given in the catalogue, the middle is flat."""
import math

from . import paint as P
from .canvas import Canvas
from .palette import GOLD_DARK, INK, WHITE, mix

LINE = (96, 62, 84)

BUTTON_COLORS = {
    "pink": (242, 122, 160), "sky": (114, 189, 224), "mint": (127, 207, 168), "lemon": (255, 211, 107),
    "lavender": (185, 163, 227), "gray": (190, 184, 196), "red": (231, 111, 111),
}


def button(color, w=240, h=128, r=44):
    """A candy button: darker lip below, glossy top. Nine-slice border 48."""
    c = Canvas(w, h)
    body = c.rrect((6, 6, w - 6, h - 10), r)
    lip = c.rrect((6, 14, w - 6, h - 4), r)
    c.shadow(lip, 3, 3, 60)
    c.fill(c.grow(P.union(body, lip), 3), mix(color, INK, 0.5))
    c.fill(lip, mix(color, INK, 0.25))
    c.gradient(body, mix(color, WHITE, 0.35), color, (0, 6, w, h - 10))
    gloss = c.rrect((20, 12, w - 20, h * 0.42), r * 0.6)
    c.fill(c.soften(gloss, 2), WHITE, 120)
    return c.finish()


def panel(fill=WHITE, rim=(246, 217, 201), w=192, h=192, r=48, rim_width=6, shadow=True):
    """A rounded panel with a soft rim. Nine-slice border 64."""
    c = Canvas(w, h)
    m = c.rrect((8, 6, w - 8, h - 12), r)
    if shadow:
        c.shadow(m, 4, 5, 50)
    c.fill(m, rim)
    c.gradient(c.shrink(m, rim_width), fill, mix(fill, rim, 0.25), (0, 6, w, h - 12))
    return c.finish()


def ribbon_header(color=(242, 122, 160), w=480, h=120):
    """A title ribbon with folded tails. Nine-slice border 60 (left and right)."""
    c = Canvas(w, h)
    band = c.rrect((40, 14, w - 40, h - 26), 20)
    tails = P.union(c.poly([(0, 30), (60, 30), (60, h - 10), (0, h - 10), (18, (30 + h - 10) / 2)]),
                    c.poly([(w, 30), (w - 60, 30), (w - 60, h - 10), (w, h - 10), (w - 18, (30 + h - 10) / 2)]))
    c.shadow(P.union(band, tails), 3, 3, 50)
    c.round(tails, mix(color, INK, 0.2), line=mix(color, INK, 0.55), width=3, highlight=False)
    c.round(band, color, line=mix(color, INK, 0.55), width=3, highlight=False, gloss=0.3)
    stitch = P.subtract(c.rrect((48, 22, w - 48, h - 34), 14), c.rrect((51, 25, w - 51, h - 37), 12))
    c.fill(stitch, WHITE, 150)
    return c.finish()


def text_window(w=360, h=240):
    """The story dialogue box: cream paper with a pink rim and a name tab corner. Slice 80."""
    c = Canvas(w, h)
    m = c.rrect((10, 10, w - 10, h - 14), 44)
    c.shadow(m, 5, 6, 60)
    c.fill(m, (242, 140, 170))
    c.fill(c.shrink(m, 8), WHITE)
    c.gradient(c.shrink(m, 14), (255, 252, 246), (255, 244, 232), (0, 10, w, h - 14))
    dots = c.mask(lambda d, k: [d.ellipse(((x - 3) * k, (h - 34) * k, (x + 3) * k, (h - 28) * k), fill=255)
                                for x in range(60, w - 50, 20)])
    c.fill(dots, (250, 200, 215))
    return c.finish()


def bar_back(w=96, h=40):
    c = Canvas(w, h)
    m = c.rrect((2, 2, w - 2, h - 2), h / 2 - 2)
    c.fill(m, (70, 50, 70), 200)
    c.fill(c.shrink(m, 4), (40, 28, 44), 200)
    return c.finish()


def bar_fill(w=96, h=40, color=WHITE):
    """White (tintable) rounded bar with a gloss line. Nine-slice border 18."""
    c = Canvas(w, h)
    m = c.rrect((2, 2, w - 2, h - 2), h / 2 - 2)
    c.gradient(m, color, mix(color, (150, 150, 160), 0.3))
    c.fill(c.soften(c.rrect((8, 6, w - 8, h * 0.4), 6), 1), WHITE, 170)
    return c.finish()


def mana_fill(w=96, h=40):
    c = Canvas(w, h)
    m = c.rrect((2, 2, w - 2, h - 2), h / 2 - 2)
    c.gradient(m, (220, 200, 255), (150, 110, 240))
    c.fill(c.soften(c.rrect((8, 6, w - 8, h * 0.4), 6), 1), WHITE, 170)
    return c.finish()


def page_dot(size=40):
    c = Canvas(size, size)
    m = c.circle(size / 2, size / 2, size / 2 - 3)
    c.fill(c.grow(m, 2), (150, 130, 150), 160)
    c.fill(m, WHITE)
    return c.finish()


def cost_chip(w=120, h=64):
    c = Canvas(w, h)
    m = c.rrect((4, 4, w - 4, h - 6), (h - 10) / 2)
    c.shadow(m, 2, 2, 60)
    c.round(m, (150, 120, 240), line=(70, 50, 140), width=3, highlight=False)
    drop = P.union(c.circle(26, 36, 13), c.poly([(14, 32), (26, 12), (38, 32)]))
    c.round(drop, (230, 220, 255), line=(70, 50, 140), width=2, highlight=False)
    return c.finish()


def cool_cover(size=160, r=36):
    c = Canvas(size, size)
    c.fill(c.rrect((0, 0, size, size), r), (30, 24, 40), 170)
    return c.finish()


def plus_badge(w=112, h=64, gold=False):
    c = Canvas(w, h)
    col = (255, 196, 70) if gold else (255, 120, 150)
    m = c.rrect((4, 4, w - 4, h - 6), (h - 10) / 2)
    c.shadow(m, 2, 2, 60)
    c.round(m, col, line=mix(col, INK, 0.55), width=3, highlight=False)
    c.fill(c.soften(c.rrect((14, 10, w - 14, h * 0.42), 8), 1), WHITE, 130)
    if gold:
        for x in (14, w - 14):
            c.fill(c.star(x, 14, 9, 3, n=4), WHITE)
    return c.finish()


def slot_frame(size=240, deck=False):
    """An empty battle slot: a soft translucent cushion with a dashed rim."""
    c = Canvas(size, size)
    m = c.rrect((12, 12, size - 12, size - 12), 56)
    c.fill(m, WHITE, 70 if not deck else 150)
    c.fill(c.shrink(m, 4), (255, 250, 240), 60 if not deck else 170)
    rim = P.subtract(m, c.shrink(m, 7))
    segs = c.mask(lambda d, k: [d.pieslice((-size * k, -size * k, 2 * size * k, 2 * size * k), a, a + 7, fill=255)
                                for a in range(0, 360, 12)])
    c.fill(P.intersect(rim, segs), WHITE, 235)
    ground = c.ellipse((40, size - 70, size - 40, size - 30))
    c.fill(c.soften(ground, 8), (120, 90, 110), 50)
    return c.finish()


def stage_frame(theme, size=240):
    """A stage button of one map: a round badge whose rim is decorated with the map's motif."""
    c = Canvas(size, size)
    cx = cy = size / 2
    R = size / 2 - 26
    col, rim, deco = STAGE_THEMES[theme]
    disc = c.circle(cx, cy + 4, R)
    c.shadow(disc, 4, 4, 70)
    c.fill(c.grow(disc, 14), mix(rim, INK, 0.5))
    c.round(c.grow(disc, 11), rim, highlight=False, gloss=0.3)
    c.gradient(disc, mix(col, WHITE, 0.75), mix(col, WHITE, 0.35))
    c.fill(c.soften(c.ellipse((cx - R * 0.6, cy - R * 0.8, cx + R * 0.3, cy - R * 0.4)), 4), WHITE, 140)
    _stage_deco(c, theme, deco, cx, cy + 4, R)
    return c.finish()


STAGE_THEMES = [
    # fill, rim, decoration colour
    ((150, 220, 120), (120, 190, 90), (255, 190, 210)),     # meadow: flowers
    ((140, 200, 250), (100, 170, 230), (220, 246, 255)),    # lake: bubbles
    ((110, 170, 110), (90, 140, 90), (230, 90, 90)),        # forest: mushrooms
    ((250, 214, 130), (230, 180, 90), (120, 190, 110)),     # dunes: cacti
    ((190, 230, 250), (140, 200, 240), (255, 255, 255)),    # frost: snowflakes
    ((250, 140, 100), (220, 100, 70), (255, 220, 100)),     # ember: flames
    ((150, 140, 220), (110, 100, 190), (255, 236, 140)),    # ruins: stars
    ((140, 110, 170), (100, 76, 130), (255, 226, 130)),     # castle: moons and bats
]


def _stage_deco(c, theme, deco, cx, cy, R):
    for i in range(5):
        ang = math.radians(-90 + (i - 2) * 38)
        x, y = cx + math.cos(ang) * (R + 10), cy + math.sin(ang) * (R + 10)
        r = 15 if i % 2 == 0 else 11
        line = mix(deco, INK, 0.55)
        if theme == 0:
            m = P.union(*[c.circle(x + math.cos(a) * r * 0.75, y + math.sin(a) * r * 0.75, r * 0.6)
                          for a in [2 * math.pi * j / 5 for j in range(5)]])
            c.round(m, deco, line=line, width=2.5, highlight=False)
            c.fill(c.circle(x, y, r * 0.35), (255, 220, 90))
        elif theme == 1:
            m = c.circle(x, y, r * 0.8)
            c.fill(c.grow(m, 2.5), (80, 140, 200))
            c.fill(m, deco, 220)
            c.fill(c.circle(x - r * 0.3, y - r * 0.3, r * 0.25), WHITE)
        elif theme == 2:
            cap = c.mask(lambda d, k: d.chord(((x - r) * k, (y - r) * k, (x + r) * k, (y + r * 0.6) * k), 180, 360,
                                              fill=255))
            stem = c.rrect((x - r * 0.35, y - r * 0.25, x + r * 0.35, y + r * 0.7), 3)
            c.round(stem, (250, 240, 220), line=line, width=2.5, highlight=False)
            c.round(cap, deco, line=line, width=2.5, highlight=False)
            c.fill(c.circle(x - r * 0.3, y - r * 0.45, r * 0.18), WHITE)
        elif theme == 3:
            m = P.union(c.rrect((x - r * 0.3, y - r, x + r * 0.3, y + r), r * 0.3),
                        c.rrect((x - r * 0.9, y - r * 0.4, x - r * 0.3, y), r * 0.2),
                        c.rrect((x + r * 0.3, y - r * 0.7, x + r * 0.9, y - r * 0.2), r * 0.2))
            c.round(m, deco, line=line, width=2.5, highlight=False)
        elif theme == 4:
            m = c.mask(lambda d, k: [P.capsule(d, ((x - math.cos(a) * r) * k, (y - math.sin(a) * r) * k),
                                               ((x + math.cos(a) * r) * k, (y + math.sin(a) * r) * k), 4 * k)
                                     for a in (0, math.pi / 3, 2 * math.pi / 3)])
            c.fill(c.grow(m, 2.5), (90, 150, 210))
            c.fill(m, deco)
        elif theme == 5:
            m = c.grow(c.shrink(c.poly([(x - r * 0.7, y + r * 0.6), (x - r * 0.5, y - r * 0.2), (x - r * 0.1, y + r * 0.1),
                                        (x, y - r), (x + r * 0.3, y), (x + r * 0.6, y - r * 0.4),
                                        (x + r * 0.7, y + r * 0.6)]), 2), 2)
            c.round(m, deco, line=(190, 70, 40), width=2.5, highlight=False)
        elif theme == 6:
            m = c.star(x, y, r, r * 0.45, round_px=1.5)
            c.round(m, deco, line=line, width=2.5, highlight=False)
        else:
            m = P.subtract(c.circle(x, y, r * 0.85), c.circle(x + r * 0.4, y - r * 0.3, r * 0.7))
            c.round(m, deco, line=line, width=2.5, highlight=False)


def path_strip(size=160, color=(236, 214, 176)):
    """The enemy path, drawn as a nine-slice rounded strip (border 56) along each leg."""
    c = Canvas(size, size)
    m = c.rrect((6, 6, size - 6, size - 6), 60)
    c.fill(c.grow(m, 2), mix(color, INK, 0.35), 200)
    c.fill(m, mix(color, (150, 110, 80), 0.3))
    c.gradient(c.shrink(m, 8), mix(color, WHITE, 0.25), color, (0, 6, size, size - 6))
    return c.finish()


def path_tile(size=128, color=(236, 214, 176), seed=7):
    """A tileable patch of packed earth with pebbles, to fill long path legs."""
    import random
    rng = random.Random(seed)
    c = Canvas(size, size)
    c.fill(c.rrect((0, 0, size, size), 0), color)
    for _ in range(18):
        x, y, r = rng.uniform(0, size), rng.uniform(0, size), rng.uniform(3, 8)
        for dx in (-size, 0, size):
            for dy in (-size, 0, size):
                m = c.ellipse((x + dx - r, y + dy - r * 0.7, x + dx + r, y + dy + r * 0.7))
                c.fill(m, mix(color, (150, 110, 80), rng.uniform(0.2, 0.45)), 180)
    return c.finish()


def path_end(kind, size=256):
    """The path's two ends: a dark gloomy swirl where enemies appear, a cosy house at the goal."""
    c = Canvas(size, size)
    cx, cy = size / 2, size / 2 + 10
    if kind == "spawn":
        for i, (r, col, a) in enumerate(((110, (80, 40, 100), 90), (86, (110, 60, 140), 160), (62, (60, 30, 80), 220),
                                         (36, (30, 16, 40), 255))):
            c.fill(c.soften(c.ellipse((cx - r, cy - r * 0.55, cx + r, cy + r * 0.55)), 6), col, a)
        swirl = c.mask(lambda d, k: [P.thick_curve(d, [((cx + math.cos(t0) * 90) * k, (cy + math.sin(t0) * 50) * k),
                                                       ((cx + math.cos(t0 + 1.2) * 50) * k,
                                                        (cy + math.sin(t0 + 1.2) * 28) * k),
                                                       ((cx + math.cos(t0 + 2.2) * 16) * k,
                                                        (cy + math.sin(t0 + 2.2) * 9) * k)], 7 * k)
                                     for t0 in (0, 2.1, 4.2)])
        c.fill(c.soften(swirl, 1.5), (200, 150, 230), 200)
    else:
        base = c.rrect((48, 110, 208, 220), 18)
        roof = c.grow(c.shrink(c.poly([(28, 120), (128, 36), (228, 120)]), 10), 10)
        c.shadow(P.union(base, roof), 5, 5, 70)
        c.round(base, (255, 240, 220), line=LINE, width=5)
        c.round(roof, (240, 110, 120), line=LINE, width=5)
        door = c.rrect((106, 150, 150, 222), 20)
        c.round(door, (190, 130, 90), line=LINE, width=4, highlight=False)
        for x in (68, 168):
            win = c.rrect((x - 16, 136, x + 16, 168), 8)
            c.round(win, (255, 230, 140), line=LINE, width=4, highlight=False)
        heart_m = P.union(c.circle(120, 86, 9), c.circle(136, 86, 9), c.poly([(112, 90), (144, 90), (128, 106)]))
        c.fill(heart_m, WHITE)
    return c.finish()


def banner(w, h, color, text_img=None, stripes=False):
    """A wide banner: a soft band with an optional baked caption."""
    c = Canvas(w, h, k=2)
    band = c.rrect((0, h * 0.12, w, h * 0.88), h * 0.2)
    c.fill(c.grow(band, 6), mix(color, INK, 0.5), 230)
    c.gradient(band, mix(color, WHITE, 0.3), color)
    if stripes:
        st = c.mask(lambda d, k: [d.polygon([((x) * k, (h * 0.12) * k), ((x + 60) * k, (h * 0.12) * k),
                                             ((x + 20) * k, (h * 0.88) * k), ((x - 40) * k, (h * 0.88) * k)], fill=255)
                                  for x in range(-60, w + 60, 120)])
        c.fill(P.intersect(st, band), (40, 20, 30), 90)
    edge = P.subtract(band, c.shrink(band, 10))
    c.fill(edge, WHITE, 120)
    if text_img is not None:
        c.paste_image(text_img, (w - text_img.width) / 2, (h - text_img.height) / 2)
    return c.finish()


def result_ribbon(win=True, w=900, h=300):
    """The ribbon behind the result line; the WIN / DEFEAT text is the screen's own label."""
    color = (255, 196, 80) if win else (150, 160, 196)
    c = Canvas(w, h, k=2)
    band = c.rrect((90, 70, w - 90, h - 70), 40)
    tails = P.union(c.poly([(0, 110), (130, 110), (130, h - 40), (0, h - 40), (50, (110 + h - 40) / 2)]),
                    c.poly([(w, 110), (w - 130, 110), (w - 130, h - 40), (w, h - 40), (w - 50, (110 + h - 40) / 2)]))
    c.shadow(P.union(band, tails), 6, 8, 60)
    c.round(tails, mix(color, INK, 0.25), line=mix(color, INK, 0.6), width=6, highlight=False)
    c.round(band, color, line=mix(color, INK, 0.6), width=6, highlight=False, gloss=0.35)
    if win:
        for x, y, r in ((150, 40, 34), (w - 150, 40, 34), (w / 2, 30, 26), (w / 2 - 190, 22, 18), (w / 2 + 190, 22, 18)):
            c.round(c.star(x, y + 10, r, r * 0.45, round_px=3), (255, 236, 150), line=GOLD_DARK, width=4,
                    highlight=False)
    else:
        for x in (170, w - 170):
            drop = P.union(c.circle(x, 56, 16), c.poly([(x - 15, 50), (x, 20), (x + 15, 50)]))
            c.round(drop, (190, 220, 255), line=(80, 100, 150), width=4, highlight=False)
    return c.finish()
