"""Icons: currencies, lives, stars, fusion badges, attributes, bonuses, buttons' symbols, items."""
from . import paint as P
from . import text as T
from .canvas import Canvas
from .palette import FRIENDLY, GOLD, GOLD_DARK, INK, WHITE, mix

LINE = (96, 62, 84)


def coin(size=128, face=GOLD, mark="star"):
    c = Canvas(size, size)
    s = size / 128
    body = c.circle(64 * s, 66 * s, 52 * s)
    c.shadow(body, 3 * s, 3 * s, 60)
    c.round(body, face, line=mix(face, INK, 0.6), width=5 * s, light=mix(face, WHITE, 0.6),
            dark=GOLD_DARK)
    rim = P.subtract(c.circle(64 * s, 66 * s, 40 * s), c.circle(64 * s, 66 * s, 35 * s))
    c.fill(rim, mix(face, GOLD_DARK, 0.5), 200)
    if mark == "star":
        st = c.star(64 * s, 67 * s, 24 * s, 11 * s, round_px=2 * s)
        c.fill(st, mix(face, WHITE, 0.65))
        c.outline(st, 0, GOLD_DARK)
    gl = c.ellipse((34 * s, 26 * s, 70 * s, 44 * s))
    c.fill(c.soften(gl, 3 * s), WHITE, 150)
    return c.finish()


def crystal(size=128, color=(120, 210, 255)):
    c = Canvas(size, size)
    s = size / 128
    pts = [(64, 10), (104, 44), (64, 118), (24, 44)]
    gem = c.poly([(x * s, y * s) for x, y in pts])
    gem = c.grow(c.shrink(gem, 3 * s), 3 * s)
    c.shadow(gem, 3 * s, 3 * s, 60)
    c.outline(gem, 5 * s, (50, 90, 150))
    c.gradient(gem, mix(color, WHITE, 0.6), mix(color, (60, 110, 220), 0.5))
    facets = [((64, 10), (104, 44), (64, 44)), ((24, 44), (64, 44), (64, 118)), ((64, 44), (104, 44), (64, 118))]
    shades = [(WHITE, 120), ((60, 120, 220), 60), ((40, 80, 180), 90)]
    for f, (col, a) in zip(facets, shades):
        c.fill(P.intersect(c.poly([(x * s, y * s) for x, y in f]), gem), col, a)
    c.fill(c.soften(c.poly([(40 * s, 40 * s), (60 * s, 20 * s), (56 * s, 42 * s)]), 2 * s), WHITE, 200)
    _twinkle(c, 100 * s, 22 * s, 12 * s)
    return c.finish()


def _twinkle(c, x, y, r, color=WHITE, line=None):
    m = c.star(x, y, r, r * 0.3, n=4, round_px=r * 0.06)
    if line:
        c.outline(m, max(1.5, r * 0.15), line)
    c.fill(m, color)


def expmeet(size=128):
    """Experience material: a cartoon meat on the bone, on a soft green badge."""
    c = Canvas(size, size)
    s = size / 128
    badge = c.circle(64 * s, 66 * s, 54 * s)
    c.shadow(badge, 3 * s, 3 * s, 50)
    c.round(badge, (170, 226, 150), line=(70, 130, 80), width=4 * s, highlight=False)
    bone = c.mask(lambda d, k: (P.capsule(d, (40 * s * k, 88 * s * k), (86 * s * k, 44 * s * k), 14 * s * k),
                                d.ellipse((28 * s * k, 84 * s * k, 46 * s * k, 102 * s * k), fill=255),
                                d.ellipse((38 * s * k, 92 * s * k, 56 * s * k, 110 * s * k), fill=255)))
    c.round(bone, (252, 246, 232), line=LINE, width=4 * s, highlight=False)
    meat = c.ellipse((54 * s, 22 * s, 106 * s, 74 * s))
    c.round(meat, (214, 110, 80), line=LINE, width=4 * s, light=(246, 160, 120), dark=(160, 70, 60))
    c.fill(c.soften(c.ellipse((64 * s, 30 * s, 84 * s, 42 * s)), 2 * s), WHITE, 160)
    _twinkle(c, 104 * s, 88 * s, 12 * s, line=(70, 130, 80))
    return c.finish()


def heart(size=96, color=(255, 110, 140), empty=False):
    c = Canvas(size, size)
    s = size / 96
    m = c.mask(lambda d, k: (d.ellipse((10 * s * k, 14 * s * k, 50 * s * k, 54 * s * k), fill=255),
                             d.ellipse((46 * s * k, 14 * s * k, 86 * s * k, 54 * s * k), fill=255),
                             d.polygon([(13 * s * k, 44 * s * k), (83 * s * k, 44 * s * k), (48 * s * k, 86 * s * k)],
                                       fill=255)))
    m = c.grow(c.shrink(m, 4 * s), 4 * s)
    if empty:
        c.outline(m, 4 * s, (150, 140, 160))
        c.fill(m, (214, 208, 222))
        c.fill(c.shrink(m, 9 * s), (236, 232, 242))
    else:
        c.shadow(m, 3 * s, 3 * s, 60)
        c.round(m, color, line=(150, 50, 80), width=4 * s, light=(255, 190, 205), dark=(220, 60, 100))
    return c.finish()


def star(size=96, empty=False):
    c = Canvas(size, size)
    s = size / 96
    m = c.star(48 * s, 52 * s, 42 * s, 20 * s, round_px=5 * s)
    if empty:
        c.outline(m, 4 * s, (160, 150, 170))
        c.fill(m, (222, 216, 228))
    else:
        c.shadow(m, 3 * s, 2 * s, 60)
        c.round(m, GOLD, line=(170, 100, 30), width=4 * s, light=(255, 246, 190), dark=(240, 160, 40))
    return c.finish()


FUSION_COLORS = [None, (220, 150, 100), (200, 214, 236), (255, 206, 80), (255, 130, 190)]


def fusion_badge(level, size=96):
    """Level 0 is a blank picture: an unfused unit shows no badge."""
    c = Canvas(size, size)
    if level == 0:
        return c.finish()
    s = size / 96
    col = FUSION_COLORS[level]
    m = c.star(48 * s, 50 * s, 44 * s, 34 * s, n=8, start=-90, round_px=4 * s)
    c.shadow(m, 2 * s, 2 * s, 70)
    c.round(m, col, line=mix(col, INK, 0.65), width=4 * s, light=mix(col, WHITE, 0.6),
            dark=mix(col, INK, 0.25))
    if level == 4:
        ring = P.subtract(c.circle(48 * s, 50 * s, 30 * s), c.circle(48 * s, 50 * s, 25 * s))
        for i, hue in enumerate([(255, 120, 120), (255, 220, 90), (120, 220, 140), (110, 180, 255), (200, 140, 255)]):
            a0 = i * 72
            wedge = c.mask(lambda d, k, a0=a0: d.pieslice((0, 0, size * k, size * k), a0 - 90, a0 - 18, fill=255))
            c.fill(P.intersect(ring, wedge), hue)
    num = T.plain(str(level), int(50 * s), WHITE, outline=mix(col, INK, 0.7), outline_width=max(2, int(5 * s)))
    c.paste_image(num, (size - num.width) / 2, (size - num.height) / 2 + 2 * s)
    return c.finish()


def attribute_icon(attr, size=96):
    c = Canvas(size, size)
    s = size / 96
    pal = FRIENDLY[attr]
    disc = c.circle(48 * s, 50 * s, 42 * s)
    c.shadow(disc, 2 * s, 2 * s, 60)
    c.round(disc, pal["base"], line=pal["line"], width=4 * s, highlight=False)
    k = s
    if attr == 0:
        pts = [(30, 66), (28, 44), (40, 52), (44, 22), (56, 46), (64, 34), (68, 66)]
        m = c.grow(c.shrink(c.poly([(x * k, y * k) for x, y in pts]), 3 * k), 3 * k)
        m = P.union(m, c.ellipse((28 * k, 48 * k, 68 * k, 78 * k)))
        c.round(m, (255, 236, 150), line=pal["line"], width=3 * k, highlight=False)
    elif attr == 1:
        m = P.union(c.ellipse((30 * k, 38 * k, 66 * k, 76 * k)), c.poly([(32 * k, 52 * k), (48 * k, 18 * k),
                                                                           (64 * k, 52 * k)]))
        m = c.grow(c.shrink(m, 3 * k), 3 * k)
        c.round(m, (220, 244, 255), line=pal["line"], width=3 * k, highlight=False)
    elif attr == 2:
        leaf = P.intersect(c.circle(38 * k, 58 * k, 30 * k), c.circle(58 * k, 42 * k, 30 * k))
        c.round(leaf, (214, 250, 190), line=pal["line"], width=3 * k, highlight=False)
        vein = c.mask(lambda d, kk: d.line([(30 * k * kk, 70 * k * kk), (64 * k * kk, 32 * k * kk)], fill=255,
                                           width=int(4 * k * kk)))
        c.fill(P.intersect(vein, c.grow(leaf, 4 * k)), pal["line"])
    elif attr == 3:
        m = c.star(48 * k, 50 * k, 28 * k, 12 * k, n=8, round_px=2 * k)
        c.round(m, (255, 252, 220), line=pal["line"], width=3 * k, highlight=False)
    else:
        m = P.subtract(c.circle(48 * k, 50 * k, 24 * k), c.circle(60 * k, 42 * k, 21 * k))
        c.round(m, (255, 232, 150), line=pal["line"], width=3 * k, highlight=False)
    c.fill(c.soften(c.ellipse((24 * s, 16 * s, 56 * s, 32 * s)), 2 * s), WHITE, 110)
    return c.finish()


def _symbol_disc(size, color, line):
    c = Canvas(size, size)
    s = size / 96
    disc = c.circle(48 * s, 50 * s, 42 * s)
    c.shadow(disc, 2 * s, 2 * s, 60)
    c.round(disc, color, line=line, width=4 * s, highlight=False)
    c.fill(c.soften(c.ellipse((24 * s, 16 * s, 56 * s, 32 * s)), 2 * s), WHITE, 110)
    return c, s


def bonus_icon(kind, size=96):
    colors = {"atk": ((255, 140, 120), (160, 60, 60)), "speed": ((130, 200, 255), (50, 90, 160)),
              "crit": ((255, 210, 90), (160, 110, 30)), "critdmg": ((200, 150, 255), (90, 60, 150))}
    col, line = colors[kind]
    c, s = _symbol_disc(size, col, line)
    k = s
    if kind == "atk":
        blade = c.poly([(44 * k, 70 * k), (44 * k, 30 * k), (48 * k, 20 * k), (52 * k, 30 * k), (52 * k, 70 * k)])
        guard = c.rrect((34 * k, 64 * k, 62 * k, 71 * k), 3 * k)
        grip = c.rrect((44 * k, 70 * k, 52 * k, 82 * k), 3 * k)
        m = P.union(blade, guard, grip).rotate(-30, center=(48 * k * c.k, 52 * k * c.k))
        c.round(m, WHITE, line=line, width=3 * k, highlight=False)
    elif kind == "speed":
        for dx in (-10, 8):
            m = c.poly([((30 + dx) * k, 30 * k), ((52 + dx) * k, 50 * k), ((30 + dx) * k, 70 * k)])
            m = c.grow(c.shrink(m, 2 * k), 2 * k)
            c.round(m, WHITE, line=line, width=3 * k, highlight=False)
    elif kind == "crit":
        for r, col2 in ((26, WHITE), (18, (240, 90, 90)), (10, WHITE), (4, (240, 90, 90))):
            m = c.circle(48 * k, 50 * k, r * k)
            if r == 26:
                c.outline(m, 3 * k, line)
            c.fill(m, col2)
    else:
        pts = [(54, 18), (32, 54), (46, 54), (40, 82), (66, 44), (52, 44)]
        m = c.grow(c.shrink(c.poly([(x * k, y * k) for x, y in pts]), 2 * k), 2 * k)
        c.round(m, (255, 246, 150), line=line, width=3 * k, highlight=False)
    return c.finish()


def ui_symbol(kind, size=96, color=(255, 160, 190), line=(160, 70, 110)):
    """Round button faces with a white symbol: pause, speed, close, arrows, gear, ..."""
    c, s = _symbol_disc(size, color, line)
    k = s
    white = lambda m: c.round(m, WHITE, line=line, width=3 * k, highlight=False)
    if kind == "pause":
        white(P.union(c.rrect((32 * k, 28 * k, 43 * k, 72 * k), 4 * k), c.rrect((53 * k, 28 * k, 64 * k, 72 * k),
                                                                                4 * k)))
    elif kind == "speed":
        for dx in (-10, 10):
            white(c.grow(c.shrink(c.poly([((30 + dx) * k, 30 * k), ((54 + dx) * k, 50 * k), ((30 + dx) * k, 70 * k)]),
                                  3 * k), 3 * k))
    elif kind == "close":
        m = c.mask(lambda d, kk: (P.capsule(d, (32 * k * kk, 34 * k * kk), (64 * k * kk, 66 * k * kk), 12 * k * kk),
                                  P.capsule(d, (64 * k * kk, 34 * k * kk), (32 * k * kk, 66 * k * kk), 12 * k * kk)))
        white(m)
    elif kind in ("left", "right"):
        sign = -1 if kind == "left" else 1
        pts = [(48 - sign * 12, 26), (48 + sign * 14, 50), (48 - sign * 12, 74)]
        m = c.mask(lambda d, kk: (P.capsule(d, (pts[0][0] * k * kk, pts[0][1] * k * kk),
                                            (pts[1][0] * k * kk, pts[1][1] * k * kk), 13 * k * kk),
                                  P.capsule(d, (pts[1][0] * k * kk, pts[1][1] * k * kk),
                                            (pts[2][0] * k * kk, pts[2][1] * k * kk), 13 * k * kk)))
        white(m)
    elif kind == "gear":
        m = c.star(48 * k, 50 * k, 30 * k, 22 * k, n=8, start=-90, round_px=2 * k)
        m = P.union(m, c.circle(48 * k, 50 * k, 24 * k))
        white(P.subtract(m, c.circle(48 * k, 50 * k, 10 * k)))
    elif kind == "sort":
        for i, w in enumerate((36, 26, 16)):
            white(c.rrect((30 * k, (30 + i * 15) * k, (30 + w) * k, (38 + i * 15) * k), 4 * k))
        white(c.poly([(66 * k, 28 * k), (66 * k, 66 * k), (74 * k, 58 * k)]))
        white(c.rrect((63 * k, 26 * k, 69 * k, 72 * k), 3 * k))
    elif kind == "lock":
        shackle = P.subtract(c.rrect((34 * k, 22 * k, 62 * k, 58 * k), 14 * k), c.rrect((41 * k, 29 * k, 55 * k, 58 * k),
                                                                                       8 * k))
        white(P.union(shackle, c.rrect((28 * k, 44 * k, 68 * k, 76 * k), 8 * k)))
        c.fill(c.circle(48 * k, 58 * k, 5 * k), line)
    elif kind == "share":
        for (x, y) in ((34, 50), (62, 32), (62, 68)):
            white(c.circle(x * k, y * k, 9 * k))
        m = c.mask(lambda d, kk: (d.line([(34 * k * kk, 50 * k * kk), (62 * k * kk, 32 * k * kk)], fill=255,
                                         width=int(5 * k * kk)),
                                  d.line([(34 * k * kk, 50 * k * kk), (62 * k * kk, 68 * k * kk)], fill=255,
                                         width=int(5 * k * kk))))
        c.fill(m, WHITE)
    elif kind == "plus":
        white(P.union(c.rrect((42 * k, 26 * k, 54 * k, 74 * k), 5 * k), c.rrect((24 * k, 44 * k, 72 * k, 56 * k), 5 * k)))
    elif kind == "up":
        white(c.grow(c.shrink(c.poly([(48 * k, 22 * k), (72 * k, 50 * k), (58 * k, 50 * k), (58 * k, 76 * k),
                                      (38 * k, 76 * k), (38 * k, 50 * k), (24 * k, 50 * k)]), 2 * k), 2 * k))
    elif kind == "trophy":
        cup = P.union(c.mask(lambda d, kk: d.chord((28 * k * kk, 6 * k * kk, 68 * k * kk, 62 * k * kk), 0, 180,
                                                   fill=255)),
                      c.rrect((42 * k, 58 * k, 54 * k, 70 * k), 2 * k), c.rrect((32 * k, 68 * k, 64 * k, 78 * k), 4 * k))
        c.round(cup, GOLD, line=line, width=3 * k, highlight=False)
    return c.finish()


def tab_icon(kind, size=112):
    """Footer tab pictures: party, gacha, world map, infinite mode, shop."""
    c = Canvas(size, size)
    s = size / 112
    k = s
    if kind == "party":
        for i, (x, col) in enumerate(((38, (255, 160, 140)), (74, (140, 200, 255)), (56, (150, 220, 130)))):
            y = 60 if i < 2 else 70
            body = c.mask(lambda d, kk, x=x, y=y: d.ellipse(((x - 22) * k * kk, (y - 20) * k * kk, (x + 22) * k * kk,
                                                             (y + 22) * k * kk), fill=255))
            c.round(body, col, line=LINE, width=4 * k)
            for side in (-1, 1):
                c.fill(c.ellipse(((x + side * 8 - 3) * k, (y - 4) * k, (x + side * 8 + 3) * k, (y + 4) * k)), INK)
    elif kind == "gacha":
        box = c.rrect((20 * k, 44 * k, 92 * k, 94 * k), 10 * k)
        lid = c.rrect((14 * k, 30 * k, 98 * k, 52 * k), 10 * k)
        c.round(box, (255, 170, 200), line=LINE, width=4 * k)
        c.round(lid, (255, 130, 170), line=LINE, width=4 * k)
        c.fill(P.union(c.rrect((50 * k, 30 * k, 62 * k, 94 * k), 2 * k)), GOLD)
        c.outline(c.rrect((50 * k, 30 * k, 62 * k, 94 * k), 2 * k), 0, LINE)
        _twinkle(c, 86 * k, 22 * k, 12 * k, line=GOLD_DARK, color=(255, 246, 170))
    elif kind == "map":
        m = c.poly([(16 * k, 30 * k), (42 * k, 22 * k), (70 * k, 32 * k), (96 * k, 24 * k), (96 * k, 84 * k),
                    (70 * k, 92 * k), (42 * k, 82 * k), (16 * k, 90 * k)])
        m = c.grow(c.shrink(m, 3 * k), 3 * k)
        c.round(m, (250, 236, 190), line=LINE, width=4 * k, highlight=False)
        c.fill(P.intersect(m, c.rrect((42 * k, 10 * k, 70 * k, 100 * k), 0)), (220, 204, 160), 120)
        path = c.mask(lambda d, kk: [d.ellipse(((x - 3) * k * kk, (y - 3) * k * kk, (x + 3) * k * kk,
                                                (y + 3) * k * kk), fill=255)
                                     for x, y in ((28, 74), (38, 64), (50, 60), (60, 52))])
        c.fill(path, (220, 110, 110))
        pin = P.union(c.circle(72 * k, 40 * k, 12 * k), c.poly([(62 * k, 46 * k), (82 * k, 46 * k), (72 * k, 64 * k)]))
        c.round(pin, (240, 90, 110), line=LINE, width=3 * k)
        c.fill(c.circle(72 * k, 40 * k, 5 * k), WHITE)
    elif kind == "mugen":
        ring = c.mask(lambda d, kk: (d.ellipse((14 * k * kk, 34 * k * kk, 58 * k * kk, 78 * k * kk), outline=255,
                                               width=int(14 * k * kk)),
                                     d.ellipse((54 * k * kk, 34 * k * kk, 98 * k * kk, 78 * k * kk), outline=255,
                                               width=int(14 * k * kk))))
        c.round(ring, (180, 150, 255), line=LINE, width=4 * k, highlight=False)
        _twinkle(c, 56 * k, 24 * k, 12 * k, line=GOLD_DARK, color=(255, 246, 170))
    elif kind == "shop":        # a little shop: a striped awning over a counter with a coin sign
        body = c.rrect((22 * k, 44 * k, 90 * k, 98 * k), 8 * k)
        c.round(body, (255, 236, 200), line=LINE, width=4 * k, highlight=False)
        door = c.rrect((32 * k, 62 * k, 56 * k, 98 * k), 6 * k)
        c.round(door, (200, 150, 110), line=LINE, width=3 * k, highlight=False)
        scallops = [c.circle((16 + i * 20 + 10) * k, 44 * k, 10 * k) for i in range(4)]
        awning = P.union(c.rrect((16 * k, 18 * k, 96 * k, 44 * k), 6 * k), *scallops)
        c.outline(awning, 4 * k, LINE)
        c.fill(awning, (255, 130, 160))
        for i in (1, 3):
            c.fill(P.intersect(awning, c.rrect(((16 + i * 20) * k, 10 * k, (36 + i * 20) * k, 60 * k), 0)), WHITE)
        coin_m = c.circle(74 * k, 76 * k, 12 * k)
        c.round(coin_m, GOLD, line=GOLD_DARK, width=3 * k, highlight=False)
        c.fill(c.star(74 * k, 77 * k, 7 * k, 3 * k, round_px=1 * k), mix(GOLD, WHITE, 0.6))
    return c.finish()


def present(size=112):
    c = Canvas(size, size)
    k = size / 112
    box = c.rrect((20 * k, 48 * k, 92 * k, 98 * k), 8 * k)
    lid = c.rrect((14 * k, 36 * k, 98 * k, 54 * k), 8 * k)
    c.round(box, (140, 200, 255), line=LINE, width=4 * k)
    c.round(lid, (110, 180, 250), line=LINE, width=4 * k)
    ribbon = P.union(c.rrect((50 * k, 36 * k, 62 * k, 98 * k), 2 * k))
    c.fill(ribbon, (255, 120, 150))
    bow = c.mask(lambda d, kk: [d.ellipse(((56 + sx * 14 - 12) * k * kk, 20 * k * kk, (56 + sx * 14 + 12) * k * kk,
                                           40 * k * kk), fill=255) for sx in (-1, 1)])
    c.round(bow, (255, 120, 150), line=LINE, width=4 * k, highlight=False)
    return c.finish()


def training(size=112):
    c = Canvas(size, size)
    k = size / 112
    bar = c.rrect((20 * k, 52 * k, 92 * k, 60 * k), 4 * k)
    c.round(bar, (200, 200, 214), line=LINE, width=4 * k, highlight=False)
    for x in (18, 80):
        w = c.rrect((x * k, 32 * k, (x + 14) * k, 80 * k), 6 * k)
        c.round(w, (255, 140, 150), line=LINE, width=4 * k)
    return c.finish()


def item_box(size=112):
    """The item box: a round drawstring pouch with a star clasp, things peeking out of its neck."""
    c = Canvas(size, size)
    k = size / 112
    peek = [(40, 30, (230, 170, 100), (120, 70, 40)), (72, 28, (190, 160, 255), (80, 60, 150))]
    for x, y, col, line in peek:
        c.round(c.circle(x * k, y * k, 13 * k), col, line=line, width=3 * k)
    body = c.mask(lambda d, kk: d.ellipse((16 * k * kk, 38 * k * kk, 96 * k * kk, 102 * k * kk), fill=255))
    neck = c.rrect((30 * k, 34 * k, 82 * k, 50 * k), 8 * k)
    c.shadow(body, 3 * k, 3 * k, 50)
    c.round(body, (140, 214, 170), line=LINE, width=4 * k)
    c.round(neck, (255, 150, 170), line=LINE, width=4 * k, highlight=False)
    clasp = c.star(56 * k, 72 * k, 15 * k, 7 * k, round_px=2 * k)
    c.round(clasp, GOLD, line=GOLD_DARK, width=3 * k, highlight=False)
    _twinkle(c, 94 * k, 26 * k, 11 * k, line=GOLD_DARK, color=(255, 246, 170))
    return c.finish()


def mana_drop(size=96, color=(170, 140, 255)):
    c = Canvas(size, size)
    k = size / 96
    m = P.union(c.circle(48 * k, 60 * k, 28 * k), c.poly([(24 * k, 52 * k), (48 * k, 10 * k), (72 * k, 52 * k)]))
    m = c.grow(c.shrink(m, 4 * k), 4 * k)
    c.shadow(m, 3 * k, 3 * k, 60)
    c.round(m, color, line=(80, 60, 150), width=4 * k, light=(230, 220, 255), dark=(120, 90, 220))
    _twinkle(c, 70 * k, 24 * k, 10 * k, line=(80, 60, 150))
    return c.finish()


# --- battle items ---------------------------------------------------------------------------------

def item_icon(n, size=160):
    c = Canvas(size, size)
    k = size / 160
    plate = c.circle(80 * k, 82 * k, 70 * k)
    plate_col = [(255, 220, 200), (220, 214, 255), (255, 214, 236), (255, 238, 190)][n]
    c.shadow(plate, 4 * k, 4 * k, 60)
    c.round(plate, plate_col, line=mix(plate_col, INK, 0.55), width=5 * k, highlight=False)
    if n == 0:      # power cookie: a round cookie with a sword-shaped mark and an up arrow
        cookie = c.circle(74 * k, 88 * k, 42 * k)
        c.round(cookie, (230, 170, 100), line=(120, 70, 40), width=5 * k, light=(250, 210, 150), dark=(190, 120, 60))
        chips = c.mask(lambda d, kk: [d.ellipse(((x - 6) * k * kk, (y - 5) * k * kk, (x + 6) * k * kk,
                                                 (y + 5) * k * kk), fill=255)
                                      for x, y in ((56, 70), (88, 76), (70, 104), (94, 100), (52, 96))])
        c.fill(chips, (110, 60, 40))
        arrow = c.grow(c.shrink(c.poly([(118 * k, 24 * k), (142 * k, 54 * k), (128 * k, 54 * k), (128 * k, 82 * k),
                                        (108 * k, 82 * k), (108 * k, 54 * k), (94 * k, 54 * k)]), 3 * k), 3 * k)
        c.round(arrow, (255, 100, 100), line=(140, 40, 50), width=4 * k, highlight=False)
    elif n == 1:    # mana drop with a x2 mark
        m = P.union(c.circle(72 * k, 96 * k, 38 * k), c.poly([(40 * k, 84 * k), (72 * k, 26 * k), (104 * k, 84 * k)]))
        m = c.grow(c.shrink(m, 5 * k), 5 * k)
        c.round(m, (170, 140, 255), line=(80, 60, 150), width=5 * k, light=(230, 220, 255), dark=(120, 90, 220))
        label = T.plain("×2", int(40 * k), WHITE, outline=(200, 70, 120), outline_width=max(2, int(6 * k)))
        c.paste_image(label, 150 * k - label.width - 4 * k, 150 * k - label.height - 4 * k)
    elif n == 2:    # cotton candy of life: a pink cloud on a stick with a heart
        stick = c.rrect((76 * k, 96 * k, 86 * k, 150 * k), 4 * k)
        c.round(stick, (250, 240, 220), line=LINE, width=4 * k, highlight=False)
        cloud = P.union(*[c.circle(x * k, y * k, r * k) for x, y, r in
                          ((60, 70, 30), (96, 64, 32), (80, 46, 30), (78, 88, 30), (110, 90, 22), (48, 94, 20))])
        c.round(cloud, (255, 180, 210), line=(180, 80, 130), width=5 * k, light=(255, 225, 238), dark=(240, 130, 180))
        h = heart(int(60 * k))
        c.paste_image(h, 50 * k, 44 * k)
    else:           # fusion bell
        r = 40 * k
        pts = P.bezier([(80 * k - r * 1.1, 112 * k), (80 * k - r * 0.9, 30 * k), (80 * k + r * 0.9, 30 * k),
                        (80 * k + r * 1.1, 112 * k)], 30)
        bell_m = c.poly(pts)
        c.round(bell_m, GOLD, line=(150, 90, 30), width=5 * k, light=(255, 246, 190), dark=(230, 150, 40))
        c.round(c.rrect((34 * k, 106 * k, 126 * k, 120 * k), 7 * k), (255, 190, 70), line=(150, 90, 30), width=4 * k,
                highlight=False)
        c.round(c.circle(80 * k, 126 * k, 10 * k), (230, 150, 40), line=(150, 90, 30), width=4 * k, highlight=False)
        for x, y in ((126, 40), (36, 50)):
            _twinkle(c, x * k, y * k, 14 * k, line=GOLD_DARK, color=(255, 246, 170))
        c.fill(c.star(80 * k, 74 * k, 16 * k, 7 * k), WHITE, 220)
    return c.finish()


# The shape of each attribute for players who cannot tell its colour: fire a triangle, water a
# circle, tree a diamond, light a star, darkness a square. A white rim and a dark line keep the
# silhouette readable at a dozen pixels on any background.
MARK_SHAPES = ["triangle", "circle", "diamond", "star", "square"]


def attribute_mark(attr, size=64):
    c = Canvas(size, size)
    s = size / 64
    pal = FRIENDLY[attr]
    kind = MARK_SHAPES[attr]
    if kind == "triangle":
        m = c.poly([(32 * s, 9 * s), (56 * s, 52 * s), (8 * s, 52 * s)])
    elif kind == "circle":
        m = c.circle(32 * s, 32 * s, 21 * s)
    elif kind == "diamond":
        m = c.poly([(32 * s, 7 * s), (56 * s, 32 * s), (32 * s, 57 * s), (8 * s, 32 * s)])
    elif kind == "star":
        m = c.star(32 * s, 35 * s, 28 * s, 13 * s, n=5)
    else:
        m = c.poly([(13 * s, 13 * s), (51 * s, 13 * s), (51 * s, 51 * s), (13 * s, 51 * s)])
    m = c.grow(c.shrink(m, 2 * s), 2 * s)
    c.outline(c.grow(m, 3 * s), 3 * s, WHITE)
    c.round(m, pal["base"], line=INK, width=3 * s, highlight=False)
    return c.finish()
