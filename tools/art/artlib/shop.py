"""The shop's offer pictures (heaps of gold and of experience material) and the four basic-training icons."""
from . import icons
from . import paint as P
from . import text as T
from .canvas import Canvas
from .palette import GOLD, GOLD_DARK, INK, WHITE, mix

LINE = (96, 62, 84)
MEAT = (214, 110, 80)
BONE = (252, 246, 232)


# --- offers ---------------------------------------------------------------------------------------

# Coins of each gold offer, back to front: (x, y, size) in a 256 picture.
GOLD_HEAPS = [
    [(60, 104, 104), (100, 120, 104), (78, 138, 104)],
    [(30, 86, 96), (122, 78, 96), (76, 100, 100), (40, 138, 100), (112, 136, 100), (150, 124, 92)],
]


def _coin_heap(c, coins):
    for x, y, size in coins:
        c.paste_image(icons.coin(size), x, y)


def _pouch(c, s):
    body = c.mask(lambda d, k: (d.ellipse((46 * s * k, 82 * s * k, 210 * s * k, 236 * s * k), fill=255),
                                d.polygon([(92 * s * k, 100 * s * k), (164 * s * k, 100 * s * k),
                                           (150 * s * k, 60 * s * k), (106 * s * k, 60 * s * k)], fill=255)))
    neck = c.rrect((88 * s, 70 * s, 168 * s, 92 * s), 10 * s)
    c.shadow(body, 5 * s, 6 * s, 60)
    c.round(body, (214, 150, 100), line=(120, 74, 50), width=6 * s)
    c.round(neck, (180, 110, 70), line=(120, 74, 50), width=5 * s, highlight=False)
    flap = c.mask(lambda d, k: [d.ellipse(((x - 22) * s * k, 30 * s * k, (x + 22) * s * k, 74 * s * k), fill=255)
                                for x in (104, 152)])
    c.round(flap, (214, 150, 100), line=(120, 74, 50), width=5 * s, highlight=False)
    mark = c.circle(128 * s, 162 * s, 30 * s)
    c.round(mark, GOLD, line=GOLD_DARK, width=4 * s, highlight=False)
    c.fill(c.star(128 * s, 163 * s, 18 * s, 8 * s, round_px=2 * s), mix(GOLD, WHITE, 0.6))


def _chest_of(c, s, fill):
    """An open chest brimming with whatever fill() paints between the lid and the box."""
    lid = c.rrect((40 * s, 40 * s, 216 * s, 108 * s), 20 * s)
    c.round(lid, (190, 120, 80), line=(110, 64, 44), width=6 * s)
    c.fill(c.rrect((52 * s, 54 * s, 204 * s, 100 * s), 12 * s), (120, 70, 50), 200)
    fill()
    box = c.rrect((36 * s, 140 * s, 220 * s, 232 * s), 16 * s)
    c.shadow(box, 5 * s, 6 * s, 60)
    c.round(box, (200, 130, 86), line=(110, 64, 44), width=6 * s, highlight=False)
    for x in (76, 180):
        c.fill(P.intersect(box, c.rrect(((x - 10) * s, 140 * s, (x + 10) * s, 232 * s), 0)), GOLD)
    lock = c.rrect((112 * s, 150 * s, 144 * s, 188 * s), 8 * s)
    c.round(lock, GOLD, line=GOLD_DARK, width=4 * s, highlight=False)


SPARKLES = [(214, 50, 16), (40, 54, 11)]


def _sparkles(c, s, spots):
    for x, y, r in spots:
        m = c.star(x * s, y * s, r * s, r * 0.3 * s, n=4, round_px=1)
        c.fill(c.grow(m, 2 * s), GOLD_DARK)
        c.fill(m, WHITE)


def gold_offer(n, size=256):
    """Offer n of the gold row: a few coins, a heap, a pouch, a chest of gold."""
    c = Canvas(size, size)
    s = size / 256
    if n < 2:
        _coin_heap(c, [(x * s, y * s, int(sz * s)) for x, y, sz in GOLD_HEAPS[n]])
    elif n == 2:
        _pouch(c, s)
        _coin_heap(c, [(18 * s, 170 * s, int(72 * s)), (166 * s, 176 * s, int(68 * s))])
    else:
        _chest_of(c, s, lambda: _coin_heap(c, [(x * s, y * s, int(74 * s)) for x, y in
                                               ((44, 96), (92, 84), (140, 96), (68, 112), (118, 110))]))
    _sparkles(c, s, SPARKLES if n else SPARKLES[:1])
    return c.finish()


def _meat(c, x, y, s, angle=0):
    """A cartoon meat on the bone, centred at (x, y), tilted by angle degrees."""
    k0 = c.k
    bone = c.mask(lambda d, k: (P.capsule(d, ((x - 34 * s) * k, (y + 30 * s) * k), ((x + 6 * s) * k, (y - 8 * s) * k),
                                          13 * s * k),
                                d.ellipse(((x - 50 * s) * k, (y + 22 * s) * k, (x - 32 * s) * k, (y + 40 * s) * k),
                                          fill=255),
                                d.ellipse(((x - 40 * s) * k, (y + 32 * s) * k, (x - 22 * s) * k, (y + 50 * s) * k),
                                          fill=255)))
    meat = c.ellipse((x - 16 * s, y - 44 * s, x + 36 * s, y + 8 * s))
    if angle:
        bone = bone.rotate(angle, center=(x * k0, y * k0))
        meat = meat.rotate(angle, center=(x * k0, y * k0))
    c.shadow(P.union(bone, meat), 3 * s, 4 * s, 50)
    c.round(bone, BONE, line=LINE, width=4 * s, highlight=False)
    c.round(meat, MEAT, line=LINE, width=4 * s, light=(246, 160, 120), dark=(160, 70, 60))


def _plate(c, s, y=196, w=96):
    plate = c.ellipse(((128 - w) * s, (y - 26) * s, (128 + w) * s, (y + 26) * s))
    c.shadow(plate, 4 * s, 5 * s, 60)
    c.round(plate, (250, 250, 255), line=(150, 140, 170), width=5 * s, highlight=False)
    c.fill(c.ellipse(((128 - w + 24) * s, (y - 14) * s, (128 + w - 24) * s, (y + 12) * s)), (226, 230, 244))


def expmeet_offer(n, size=256):
    """Offer n of the experience row: one meat, two, a plate, a chest brimming with meat."""
    c = Canvas(size, size)
    s = size / 256
    if n == 0:
        _meat(c, 138 * s, 132 * s, 2.0 * s)
    elif n == 1:
        _meat(c, 106 * s, 146 * s, 1.7 * s, angle=12)
        _meat(c, 166 * s, 134 * s, 1.7 * s, angle=-16)
    elif n == 2:
        _plate(c, s)
        for x, y, a in ((84, 168, 16), (170, 162, -20), (128, 138, 0)):
            _meat(c, x * s, y * s, 1.35 * s, angle=a)
    else:
        _chest_of(c, s, lambda: [_meat(c, x * s, y * s, 1.1 * s, angle=a) for x, y, a in
                                 ((70, 126, 20), (186, 124, -24), (128, 110, 0), (100, 138, 8), (156, 140, -8))])
    _sparkles(c, s, SPARKLES if n else SPARKLES[:1])
    return c.finish()


# --- basic training ---------------------------------------------------------------------------------

TRAININGS = {
    # disc colour, its outline, the small badge's mark
    "damage": ((255, 150, 130), (160, 60, 60), "%"),
    "attack": ((255, 170, 200), (160, 60, 100), "+"),
    "speed_rate": ((130, 200, 255), (50, 90, 160), "%"),
    "speed": ((140, 220, 210), (40, 120, 120), "+"),
}


def _burst(c, s, line):
    m = c.star(88 * s, 92 * s, 56 * s, 32 * s, n=9, start=-90, round_px=4 * s)
    c.round(m, (255, 236, 150), line=line, width=5 * s, highlight=False)
    c.round(c.star(88 * s, 92 * s, 30 * s, 18 * s, n=9, start=-70, round_px=3 * s), WHITE, line=line, width=3 * s,
            highlight=False)


def _sword(c, s, line):
    blade = c.poly([(80 * s, 128 * s), (80 * s, 50 * s), (90 * s, 30 * s), (100 * s, 50 * s), (100 * s, 128 * s)])
    guard = c.rrect((60 * s, 120 * s, 120 * s, 134 * s), 6 * s)
    grip = c.rrect((82 * s, 132 * s, 98 * s, 156 * s), 5 * s)
    knob = c.circle(90 * s, 160 * s, 9 * s)
    m = [m.rotate(-35, center=(90 * s * c.k, 96 * s * c.k)) for m in (blade, guard, grip, knob)]
    c.round(m[0], (236, 242, 252), line=line, width=5 * s)
    for part in m[1:]:
        c.round(part, GOLD, line=line, width=4 * s, highlight=False)


def _wind(c, s, line):
    for x, y, w in ((52, 66, 70), (40, 96, 90), (60, 126, 52)):
        m = c.mask(lambda d, k, x=x, y=y, w=w: P.capsule(d, (x * s * k, y * s * k), ((x + w) * s * k, y * s * k),
                                                         14 * s * k))
        c.round(m, WHITE, line=line, width=4 * s, highlight=False)
    tip = c.poly([(134 * s, 74 * s), (158 * s, 96 * s), (134 * s, 118 * s)])
    c.round(c.grow(c.shrink(tip, 3 * s), 3 * s), WHITE, line=line, width=4 * s, highlight=False)


def _shoe(c, s, line):
    sole = c.rrect((34 * s, 124 * s, 146 * s, 142 * s), 9 * s)
    body = c.mask(lambda d, k: (d.rounded_rectangle((52 * s * k, 58 * s * k, 96 * s * k, 132 * s * k), 16 * s * k,
                                                    fill=255),
                                d.rounded_rectangle((52 * s * k, 96 * s * k, 146 * s * k, 134 * s * k), 18 * s * k,
                                                    fill=255)))
    wing = c.mask(lambda d, k: [d.ellipse(((18 + i * 4) * s * k, (66 + i * 16) * s * k, (62 + i * 2) * s * k,
                                           (82 + i * 16) * s * k), fill=255) for i in range(3)])
    c.round(wing, WHITE, line=line, width=4 * s, highlight=False)
    c.round(body, (255, 150, 150), line=line, width=5 * s)
    c.round(sole, WHITE, line=line, width=4 * s, highlight=False)
    for y in (78, 96):
        c.fill(c.rrect((60 * s, y * s, 88 * s, (y + 6) * s), 3 * s), WHITE)


def training_icon(kind, size=192):
    """One basic training: its symbol on a round disc, with a badge saying % or +."""
    color, line, mark = TRAININGS[kind]
    c = Canvas(size, size)
    s = size / 192
    disc = c.circle(92 * s, 96 * s, 82 * s)
    c.shadow(disc, 4 * s, 4 * s, 60)
    c.round(disc, color, line=line, width=6 * s, highlight=False)
    c.fill(c.soften(c.ellipse((42 * s, 26 * s, 112 * s, 56 * s)), 3 * s), WHITE, 110)
    {"damage": _burst, "attack": _sword, "speed_rate": _wind, "speed": _shoe}[kind](c, s, line)
    badge = c.circle(150 * s, 150 * s, 34 * s)
    c.round(badge, GOLD, line=GOLD_DARK, width=5 * s, highlight=False)
    label = T.plain(mark, int(44 * s), WHITE, outline=mix(GOLD_DARK, INK, 0.3), outline_width=max(2, int(5 * s)))
    c.paste_image(label, 150 * s - label.width / 2, 150 * s - label.height / 2)
    return c.finish()
