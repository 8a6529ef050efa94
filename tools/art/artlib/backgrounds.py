"""Full-screen backgrounds: the eight maps, the infinite mode, the title and the Home screens.

Portrait, two thirds of the reference layout (828 x 1472); the screens stretch them to 1242 x 2208.
The middle stays calm so the path, the units and the stage list read on top.
"""
import math
import random

from . import paint as P
from .canvas import Canvas
from .palette import INK, WHITE, mix

W, H = 828, 1472

THEMES = [
    # sky top, sky bottom, far hills, ground top, ground bottom
    dict(sky=((150, 214, 255), (220, 244, 255)), far=(170, 222, 150), ground=((160, 222, 130), (120, 196, 104))),
    dict(sky=((130, 200, 250), (214, 240, 255)), far=(150, 206, 170), ground=((150, 214, 150), (110, 186, 140))),
    dict(sky=((120, 170, 150), (200, 226, 190)), far=(90, 150, 110), ground=((110, 170, 110), (80, 140, 96))),
    dict(sky=((255, 200, 150), (255, 236, 200)), far=(244, 200, 140), ground=((250, 222, 160), (236, 196, 130))),
    dict(sky=((170, 210, 245), (236, 246, 255)), far=(206, 226, 246), ground=((240, 248, 255), (210, 230, 246))),
    dict(sky=((240, 120, 100), (255, 196, 150)), far=(170, 90, 90), ground=((170, 110, 100), (130, 80, 80))),
    dict(sky=((60, 60, 130), (140, 120, 200)), far=(100, 90, 160), ground=((150, 140, 190), (120, 110, 170))),
    dict(sky=((90, 60, 120), (230, 140, 160)), far=(80, 56, 100), ground=((130, 100, 150), (100, 76, 120))),
]


def _sky(c, top, bottom, horizon):
    c.gradient(c.rrect((0, 0, W, horizon + 40), 0), top, bottom, (0, 0, W, horizon + 40))


def _clouds(c, rng, y0, y1, count, color=WHITE, alpha=220):
    for _ in range(count):
        x, y = rng.uniform(-40, W + 40), rng.uniform(y0, y1)
        s = rng.uniform(0.6, 1.2)
        parts = [c.ellipse((x - 90 * s, y - 20 * s, x + 90 * s, y + 30 * s))]
        for dx, dy, r in ((-45, -10, 38), (0, -28, 48), (45, -8, 36)):
            parts.append(c.circle(x + dx * s, y + dy * s, r * s))
        m = P.union(*parts)
        c.fill(c.soften(m, 2), color, alpha)


def _hills(c, color, y, amp, seed, count=3, alpha=255):
    rng = random.Random(seed)
    pts = [(0, H)]
    phase = rng.uniform(0, 6)
    for i in range(0, W + 20, 20):
        t = i / W
        yy = y - amp * (0.6 + 0.4 * math.sin(t * math.pi * count + phase)) * (0.8 + 0.2 * math.sin(t * 11 + phase))
        pts.append((i, yy))
    pts.append((W, H))
    c.fill(c.poly(pts), color, alpha)


def _ground(c, top, bottom, y):
    c.gradient(c.rrect((0, y, W, H), 0), top, bottom, (0, y, W, H))


def _ground_texture(c, rng, base, y0):
    """Soft light and dark patches, so the ground is not one flat colour."""
    for i in range(16):
        x, y = rng.uniform(-100, W + 100), rng.uniform(y0, H + 60)
        rx, ry = rng.uniform(90, 220), rng.uniform(40, 90)
        col = mix(base, WHITE, 0.35) if i % 2 else mix(base, INK, 0.12)
        c.fill(c.soften(c.ellipse((x - rx, y - ry, x + rx, y + ry)), 30), col, 70)
    for _ in range(40):
        x, y = rng.uniform(0, W), rng.uniform(y0 + 20, H)
        r = rng.uniform(3, 6)
        c.fill(c.ellipse((x - r * 1.6, y - r, x + r * 1.6, y + r)), mix(base, INK, 0.18), 90)


def _side_x(rng):
    """Decorations favour the screen's sides; the middle is where play happens."""
    if rng.random() < 0.5:
        return rng.uniform(-20, W * 0.24)
    return rng.uniform(W * 0.76, W + 20)


def _tree(c, x, y, s, leaf, trunk=(160, 110, 80)):
    t = c.rrect((x - 12 * s, y - 60 * s, x + 12 * s, y + 6 * s), 8 * s)
    c.round(t, trunk, line=mix(trunk, INK, 0.5), width=3 * s, highlight=False)
    crown = P.union(c.circle(x, y - 100 * s, 52 * s), c.circle(x - 40 * s, y - 74 * s, 38 * s),
                    c.circle(x + 40 * s, y - 74 * s, 38 * s))
    c.shadow(crown, 4 * s, 4 * s, 40)
    c.round(crown, leaf, line=mix(leaf, INK, 0.5), width=3 * s)


def _pine(c, x, y, s, leaf, snow=False):
    c.round(c.rrect((x - 10 * s, y - 30 * s, x + 10 * s, y + 4 * s), 4 * s), (140, 100, 80),
            line=(90, 60, 60), width=3 * s, highlight=False)
    for i in range(3):
        w = (56 - i * 12) * s
        yy = y - 20 * s - i * 40 * s
        m = c.grow(c.shrink(c.poly([(x - w, yy), (x, yy - 70 * s), (x + w, yy)]), 6 * s), 6 * s)
        c.round(m, leaf, line=mix(leaf, INK, 0.5), width=3 * s, highlight=False)
        if snow:
            cap = P.intersect(m, c.rrect((x - w, yy - 70 * s, x + w, yy - 46 * s), 0))
            c.fill(cap, WHITE)


def _flower(c, x, y, s, color):
    stem = c.rrect((x - 2 * s, y - 20 * s, x + 2 * s, y), 2 * s)
    c.fill(stem, (90, 160, 80))
    petals = P.union(*[c.circle(x + math.cos(a) * 7 * s, y - 24 * s + math.sin(a) * 7 * s, 6 * s)
                       for a in [2 * math.pi * i / 5 for i in range(5)]])
    c.fill(c.grow(petals, 1.5), mix(color, INK, 0.4))
    c.fill(petals, color)
    c.fill(c.circle(x, y - 24 * s, 4 * s), (255, 220, 100))


def _tuft(c, x, y, s, color):
    m = c.mask(lambda d, k: [d.polygon([((x + dx - 6 * s) * k, y * k), ((x + dx + ddx) * k, (y - hh * s) * k),
                                        ((x + dx + 6 * s) * k, y * k)], fill=255)
                             for dx, ddx, hh in ((-10 * s, -6 * s, 22), (0, 2 * s, 30), (10 * s, 8 * s, 20))])
    c.fill(m, color)


def _rock(c, x, y, s, color):
    m = c.ellipse((x - 30 * s, y - 22 * s, x + 30 * s, y + 8 * s))
    c.round(m, color, line=mix(color, INK, 0.5), width=3 * s)


def _mushroom(c, x, y, s, cap=(230, 90, 90)):
    c.round(c.rrect((x - 10 * s, y - 26 * s, x + 10 * s, y), 6 * s), (250, 240, 220), line=(120, 90, 80),
            width=3 * s, highlight=False)
    m = c.mask(lambda d, k: d.chord(((x - 28 * s) * k, (y - 50 * s) * k, (x + 28 * s) * k, (y - 10 * s) * k), 180, 360,
                                    fill=255))
    c.round(m, cap, line=mix(cap, INK, 0.5), width=3 * s, highlight=False)
    c.fill(c.circle(x - 10 * s, y - 38 * s, 5 * s), WHITE)
    c.fill(c.circle(x + 10 * s, y - 34 * s, 4 * s), WHITE)


def _cactus(c, x, y, s, color=(120, 190, 110)):
    m = P.union(c.rrect((x - 14 * s, y - 90 * s, x + 14 * s, y), 14 * s),
                c.rrect((x - 44 * s, y - 60 * s, x - 22 * s, y - 26 * s), 10 * s),
                c.rrect((x - 44 * s, y - 40 * s, x - 4 * s, y - 26 * s), 7 * s),
                c.rrect((x + 22 * s, y - 74 * s, x + 44 * s, y - 40 * s), 10 * s),
                c.rrect((x + 4 * s, y - 54 * s, x + 44 * s, y - 40 * s), 7 * s))
    c.round(m, color, line=mix(color, INK, 0.5), width=3 * s, highlight=False)


def _crystal(c, x, y, s, color):
    m = c.poly([(x - 16 * s, y), (x - 18 * s, y - 50 * s), (x, y - 80 * s), (x + 18 * s, y - 50 * s), (x + 16 * s, y)])
    c.round(m, color, line=mix(color, INK, 0.5), width=3 * s, light=WHITE)


def _pillar(c, x, y, s, color, broken=False):
    h = (120 if not broken else 70) * s
    body = c.rrect((x - 22 * s, y - h, x + 22 * s, y), 4 * s)
    c.round(body, color, line=mix(color, INK, 0.5), width=3 * s, highlight=False)
    c.round(c.rrect((x - 30 * s, y - h - 14 * s, x + 30 * s, y - h + 2 * s), 4 * s), mix(color, WHITE, 0.2),
            line=mix(color, INK, 0.5), width=3 * s, highlight=False)
    for dx in (-10, 0, 10):
        c.fill(c.rrect((x + dx * s - 2 * s, y - h + 8 * s, x + dx * s + 2 * s, y - 6 * s), 2 * s),
               mix(color, INK, 0.25), 120)


def _stars(c, rng, y0, y1, count, color=(255, 250, 220)):
    for _ in range(count):
        x, y = rng.uniform(0, W), rng.uniform(y0, y1)
        r = rng.uniform(2, 6)
        if r > 4.5:
            c.fill(c.star(x, y, r * 2, r * 0.6, n=4, round_px=0.5), color, 230)
        else:
            c.fill(c.circle(x, y, r * 0.6), color, 200)


def map_background(n):
    th = THEMES[n]
    rng = random.Random(300 + n)
    c = Canvas(W, H, k=2)
    horizon = 420
    _sky(c, *th["sky"], horizon)
    if n in (6, 7):
        _stars(c, rng, 20, horizon - 40, 70)
        moon = c.circle(620, 150, 56)
        if n == 7:
            moon = P.subtract(moon, c.circle(645, 135, 50))
        c.fill(c.soften(c.grow(moon, 30), 26), (255, 240, 200), 120)
        c.fill(moon, (255, 244, 214))
    elif n == 3:
        sun = c.circle(640, 150, 70)
        c.fill(c.soften(c.grow(sun, 40), 30), (255, 240, 170), 160)
        c.fill(sun, (255, 236, 150))
        _clouds(c, rng, 60, horizon - 120, 3, alpha=160)
    elif n == 5:
        volcano = c.poly([(200, horizon + 20), (360, 170), (470, 170), (660, horizon + 20)])
        c.fill(c.grow(c.shrink(volcano, 20), 20), (120, 60, 70))
        c.fill(c.soften(c.ellipse((330, 130, 500, 210)), 20), (255, 170, 90), 200)
        _clouds(c, rng, 40, 200, 4, color=(120, 90, 100), alpha=130)
    else:
        _clouds(c, rng, 40, horizon - 100, 5)
    _hills(c, th["far"], horizon + 10, 90, seed=n * 3 + 1, count=2 + n % 2, alpha=255)
    if n == 7:
        castle = P.union(c.rrect((300, 180, 520, horizon), 0), c.rrect((270, 120, 330, horizon), 0),
                         c.rrect((490, 110, 550, horizon), 0), c.rrect((380, 60, 440, horizon), 0),
                         c.poly([(262, 124), (300, 60), (338, 124)]), c.poly([(482, 114), (520, 44), (558, 114)]),
                         c.poly([(372, 64), (410, -10), (448, 64)]))
        c.fill(castle, (60, 40, 80))
        for (x, y) in ((300, 170), (520, 160), (410, 110), (350, 260), (470, 260)):
            c.fill(c.rrect((x - 8, y - 12, x + 8, y + 12), 6), (255, 220, 130))
    if n == 6:
        for x in (120, 700):
            _pillar(c, x, horizon + 40, 1.3, (180, 170, 210), broken=(x > 400))
    ground_top = horizon + 60
    _hills(c, th["ground"][0], ground_top, 40, seed=n * 3 + 2, count=3)
    _ground(c, th["ground"][0], th["ground"][1], ground_top + 30)
    _ground_texture(c, rng, th["ground"][0], ground_top + 40)
    if n == 1:
        lake = c.ellipse((-160, 760, 560, 1100))
        c.fill(c.grow(lake, 10), (200, 236, 220))
        c.gradient(lake, (150, 210, 250), (110, 180, 240), (-160, 760, 560, 1100))
        for _ in range(6):
            x, y = rng.uniform(-40, 480), rng.uniform(800, 1060)
            pad = P.subtract(c.ellipse((x - 28, y - 12, x + 28, y + 12)), c.poly([(x, y), (x + 30, y - 16), (x + 30, y + 4)]))
            c.round(pad, (130, 200, 120), line=(70, 130, 80), width=2, highlight=False)
        for _ in range(10):
            x, y = rng.uniform(0, 520), rng.uniform(790, 1080)
            c.fill(c.rrect((x, y, x + rng.uniform(20, 50), y + 4), 2), WHITE, 150)
    if n == 3:
        for i in range(4):
            y = 620 + i * 210
            _hills(c, mix(th["ground"][0], (255, 240, 200), 0.3 + 0.1 * (i % 2)), y, 50, seed=40 + i, count=2,
                   alpha=140)
    if n == 5:
        for _ in range(4):
            x, y = _side_x(rng), rng.uniform(700, 1400)
            pool = c.ellipse((x - 60, y - 18, x + 60, y + 18))
            c.fill(c.grow(pool, 6), (90, 50, 50))
            c.gradient(pool, (255, 200, 90), (255, 110, 60))
    # scattered decoration, by theme
    deco = []
    for _ in range(26):
        deco.append((_side_x(rng), rng.uniform(ground_top + 40, H - 20), rng.uniform(0.7, 1.15)))
    deco.sort(key=lambda p: p[1])
    for i, (x, y, s) in enumerate(deco):
        k = i % 4
        if n == 0:
            [lambda: _tree(c, x, y, s, (130, 206, 110)), lambda: _flower(c, x, y, s * 1.4, (255, 170, 200)),
             lambda: _flower(c, x, y, s * 1.4, (255, 240, 150)), lambda: _tuft(c, x, y, s, (110, 180, 90))][k]()
        elif n == 1:
            [lambda: _tree(c, x, y, s * 0.9, (120, 196, 150)), lambda: _tuft(c, x, y, s * 1.3, (90, 160, 120)),
             lambda: _flower(c, x, y, s * 1.3, (200, 220, 255)), lambda: _rock(c, x, y, s, (190, 200, 210))][k]()
        elif n == 2:
            [lambda: _tree(c, x, y, s * 1.2, (80, 150, 90)), lambda: _mushroom(c, x, y, s * 1.2),
             lambda: _mushroom(c, x, y, s, (200, 150, 230)), lambda: _tuft(c, x, y, s, (70, 130, 80))][k]()
        elif n == 3:
            [lambda: _cactus(c, x, y, s), lambda: _rock(c, x, y, s, (220, 180, 130)),
             lambda: _tuft(c, x, y, s, (180, 170, 90)), lambda: _cactus(c, x, y, s * 0.7)][k]()
        elif n == 4:
            [lambda: _pine(c, x, y, s, (120, 180, 170), snow=True), lambda: _crystal(c, x, y, s, (190, 230, 255)),
             lambda: _rock(c, x, y, s, (220, 230, 245)), lambda: _pine(c, x, y, s * 0.8, (110, 170, 160), snow=True)][k]()
        elif n == 5:
            [lambda: _rock(c, x, y, s * 1.2, (120, 80, 80)), lambda: _crystal(c, x, y, s, (255, 150, 90)),
             lambda: _rock(c, x, y, s, (150, 100, 90)), lambda: _tuft(c, x, y, s, (100, 70, 70))][k]()
        elif n == 6:
            [lambda: _pillar(c, x, y, s * 0.8, (190, 180, 220), broken=True), lambda: _crystal(c, x, y, s, (255, 236, 160)),
             lambda: _rock(c, x, y, s, (170, 160, 200)), lambda: _crystal(c, x, y, s * 0.8, (200, 190, 255))][k]()
        else:
            [lambda: _pine(c, x, y, s, (90, 70, 110)), lambda: _rock(c, x, y, s, (140, 110, 150)),
             lambda: _mushroom(c, x, y, s, (170, 90, 200)), lambda: _tuft(c, x, y, s, (90, 70, 110))][k]()
    if n in (2, 6, 7):
        for _ in range(24):
            x, y = rng.uniform(0, W), rng.uniform(ground_top, H)
            col = (240, 255, 150) if n == 2 else (255, 230, 160)
            c.fill(c.soften(c.circle(x, y, 10), 6), col, 150)
            c.fill(c.circle(x, y, 3), col)
    if n == 4:
        for _ in range(60):
            x, y = rng.uniform(0, W), rng.uniform(0, H)
            c.fill(c.circle(x, y, rng.uniform(2, 5)), WHITE, 200)
    if n == 5:
        for _ in range(40):
            x, y = rng.uniform(0, W), rng.uniform(0, H)
            c.fill(c.soften(c.circle(x, y, 4), 2), (255, 190, 90), 200)
    return c.finish().convert("RGB")


def mugen_background():
    rng = random.Random(900)
    c = Canvas(W, H, k=2)
    c.gradient(c.rrect((0, 0, W, H), 0), (40, 30, 90), (150, 90, 170))
    for i, (cx, cy, r, col) in enumerate(((200, 400, 380, (120, 80, 200)), (650, 900, 420, (200, 100, 180)),
                                          (300, 1250, 360, (80, 110, 210)))):
        c.fill(c.soften(c.circle(cx, cy, r), 120), col, 140)
    _stars(c, rng, 0, H, 180)
    spiral = c.mask(lambda d, k: [P.thick_curve(d, [((W / 2 + math.cos(t + a) * rr) * k, (H * 0.45 + math.sin(t + a) * rr * 0.6) * k)
                                                    for t, rr in ((0, 420), (1.5, 280), (3, 150), (4.3, 40))], 30 * k)
                                  for a in (0, math.pi)])
    c.fill(c.soften(spiral, 18), (230, 200, 255), 90)
    for _ in range(5):
        x, y = _side_x(rng), rng.uniform(250, H - 150)
        s = rng.uniform(0.7, 1.1)
        island = c.mask(lambda d, k: d.chord(((x - 90 * s) * k, (y - 40 * s) * k, (x + 90 * s) * k, (y + 80 * s) * k), 0, 180,
                                             fill=255))
        top = c.ellipse((x - 92 * s, y - 22 * s, x + 92 * s, y + 22 * s))
        c.round(island, (140, 110, 170), line=(70, 50, 100), width=3, highlight=False)
        c.round(top, (150, 210, 150), line=(70, 120, 80), width=3, highlight=False)
        _crystal(c, x + 20 * s, y, s * 0.8, (200, 180, 255))
    return c.finish().convert("RGB")


def title_background():
    rng = random.Random(777)
    c = Canvas(W, H, k=2)
    c.gradient(c.rrect((0, 0, W, H), 0), (255, 200, 226), (190, 226, 255))
    for i, col in enumerate(((255, 150, 150), (255, 200, 120), (255, 240, 140), (160, 230, 150), (140, 200, 255),
                             (190, 160, 255))):
        r = 620 - i * 34
        ring = P.subtract(c.circle(W / 2, 1080, r), c.circle(W / 2, 1080, r - 34))
        c.fill(ring, col, 150)
    _clouds(c, rng, 200, 1000, 10)
    _hills(c, (170, 226, 150), 1150, 80, seed=5, count=2)
    _hills(c, (140, 210, 130), 1260, 60, seed=6, count=3)
    _ground(c, (140, 210, 130), (110, 190, 110), 1290)
    for _ in range(12):
        _flower(c, rng.uniform(20, W - 20), rng.uniform(1300, H - 20), rng.uniform(1.2, 1.8),
                rng.choice([(255, 170, 200), (255, 240, 150), (200, 200, 255)]))
    return c.finish().convert("RGB")


def home_background():
    rng = random.Random(555)
    c = Canvas(W, H, k=2)
    c.gradient(c.rrect((0, 0, W, H), 0), (255, 246, 234), (255, 230, 236))
    dots = c.mask(lambda d, k: [d.ellipse(((x - 14) * k, (y - 14) * k, (x + 14) * k, (y + 14) * k), fill=255)
                                for yy in range(0, H + 80, 80) for x, y in
                                [((xx + (40 if (yy // 80) % 2 else 0)), yy) for xx in range(0, W + 80, 80)]])
    c.fill(dots, WHITE, 150)
    _clouds(c, rng, 80, H - 80, 6, color=WHITE, alpha=120)
    return c.finish().convert("RGB")
