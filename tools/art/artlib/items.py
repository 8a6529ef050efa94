"""Things characters hold: each tells the character's role at a glance."""
import math

from PIL import ImageDraw

from . import paint as P
from .features import Piece
from .palette import CREAM, GOLD, GOLD_DARK, INK, PINK, WHITE, mix

STEEL = (214, 226, 242)
WOOD = (176, 118, 74)
LINE = (80, 64, 80)


def hand(g, side):
    return (g.cx + side * g.a * 0.93, g.cy + g.b * 0.28)


def nub(fig, g, pal, side, raised=False):
    """A small round arm; held things sit over it."""
    x, y = hand(g, side)
    if raised:
        y -= g.b * 0.35
    r = g.a * 0.17
    m = P.ellipse_mask(fig.size, (x - r, y - r, x + r, y + r))
    fig.round_part(m, pal["base"], pal["light"], pal["dark"], inner_line=12, highlight=False)


def _tilt(side, deg):
    return -side * deg


def sword(fig, g, pal, side=1, size=1.0, blade=STEEL, hilt=GOLD):
    x, y = hand(g, side)
    L = g.b * 1.25 * size
    w = g.a * 0.13 * size
    p = Piece(fig)
    p.round(lambda d: d.polygon([(x - w, y - g.a * 0.1), (x - w, y - L * 0.85), (x, y - L), (x + w, y - L * 0.85),
                                 (x + w, y - g.a * 0.1)], fill=255), blade, line=8, line_color=LINE)
    p.round(lambda d: d.rounded_rectangle((x - w * 2.6, y - g.a * 0.14, x + w * 2.6, y - g.a * 0.02), radius=10,
                                          fill=255), hilt, line=8, line_color=LINE)
    p.round(lambda d: d.rounded_rectangle((x - w * 0.6, y - g.a * 0.04, x + w * 0.6, y + g.a * 0.22), radius=10,
                                          fill=255), WOOD, line=8, line_color=LINE)
    p.place(_tilt(side, 22), (x, y), inner_line=10)
    nub(fig, g, pal, side)


def spear(fig, g, pal, side=1, head=STEEL, shaft=WOOD, tip_color=None):
    x, y = hand(g, side)
    L = g.b * 1.55
    p = Piece(fig)
    p.round(lambda d: P.capsule(d, (x, y + g.b * 0.35), (x, y - L * 0.8), g.a * 0.08), shaft, line=8,
            line_color=LINE)
    hw = g.a * 0.16
    p.round(lambda d: d.polygon([(x - hw, y - L * 0.78), (x, y - L * 1.05), (x + hw, y - L * 0.78),
                                 (x, y - L * 0.7)], fill=255), tip_color or head, line=8, line_color=LINE)
    p.round(lambda d: d.ellipse((x - hw * 0.55, y - L * 0.8 - hw * 0.3, x + hw * 0.55, y - L * 0.8 + hw * 0.3),
                                fill=255), pal["accent"], line=6, line_color=LINE)
    p.place(_tilt(side, 12), (x, y), inner_line=10)
    nub(fig, g, pal, side)


def scythe(fig, g, pal, side=1, blade=(210, 216, 236), shaft=(110, 80, 110)):
    x, y = hand(g, side)
    L = g.b * 1.45
    p = Piece(fig)
    p.round(lambda d: P.capsule(d, (x, y + g.b * 0.35), (x, y - L * 0.85), g.a * 0.075), shaft, line=8,
            line_color=LINE)
    top = y - L * 0.85
    outer = [(x, top - 20), (x - side * g.a * 0.4, top - g.b * 0.25), (x - side * g.a * 0.9, top + g.b * 0.1)]
    inner = [(x - side * g.a * 0.9, top + g.b * 0.1), (x - side * g.a * 0.45, top - g.b * 0.05), (x, top + 30)]
    pts = P.bezier(outer, 20) + P.bezier(inner, 20)
    p.round(lambda d: d.polygon(pts, fill=255), blade, line=8, line_color=LINE)
    p.place(_tilt(side, 10), (x, y), inner_line=10)
    nub(fig, g, pal, side)


def dagger(fig, g, pal, side=1):
    sword(fig, g, pal, side=side, size=0.55)


def star_wand(fig, g, pal, side=1, star=None, stick=(255, 240, 220)):
    star = star or GOLD
    x, y = hand(g, side)
    L = g.b * 1.05
    p = Piece(fig)
    p.round(lambda d: P.capsule(d, (x, y + g.b * 0.2), (x, y - L * 0.8), g.a * 0.07), stick, line=8,
            line_color=LINE)
    sm = P.rounded_star(fig.size, x, y - L, g.a * 0.3, g.a * 0.14)
    p.add(sm, P.shaded(sm, star, mix(star, WHITE, 0.6), GOLD_DARK), line=9, line_color=(150, 90, 30))
    p.place(_tilt(side, 18), (x, y), inner_line=10)
    nub(fig, g, pal, side)
    from .features import sparkle
    sparkle(fig, x + side * g.a * 0.55, y - L * 1.05, g.a * 0.1)


def pocket_clock(fig, g, pal, side=1, case=GOLD):
    x, y = hand(g, side)
    r = g.a * 0.33
    cy = y - r * 0.5
    p = Piece(fig)
    p.round(lambda d: d.ellipse((x - r * 0.25, cy - r * 1.35, x + r * 0.25, cy - r * 0.9), fill=255), case,
            line=8, line_color=LINE)
    p.round(lambda d: d.ellipse((x - r, cy - r, x + r, cy + r), fill=255), case, line=9, line_color=LINE)
    face = fig.mask(lambda d: d.ellipse((x - r * 0.78, cy - r * 0.78, x + r * 0.78, cy + r * 0.78), fill=255))
    p.add(face, P.fill(face, CREAM))
    ticks = fig.mask(lambda d: [d.ellipse((x + math.cos(a) * r * 0.6 - 8, cy + math.sin(a) * r * 0.6 - 8,
                                           x + math.cos(a) * r * 0.6 + 8, cy + math.sin(a) * r * 0.6 + 8),
                                          fill=255) for a in [math.pi / 2 * i for i in range(4)]])
    p.add(ticks, P.fill(ticks, INK))
    hands = fig.mask(lambda d: (P.capsule(d, (x, cy), (x, cy - r * 0.55), 12),
                                P.capsule(d, (x, cy), (x + r * 0.4, cy + r * 0.1), 12)))
    p.add(hands, P.fill(hands, (220, 80, 90)))
    p.place(_tilt(side, 8), (x, y), inner_line=10)
    nub(fig, g, pal, side)


def hourglass(fig, g, pal, side=1, frame=WOOD, sand=(255, 210, 110)):
    x, y = hand(g, side)
    h, w = g.b * 0.55, g.a * 0.25
    top, bot = y - h * 1.2, y + h * 0.1
    p = Piece(fig)
    glass = fig.mask(lambda d: d.polygon([(x - w, top + 20), (x + w, top + 20), (x + 12, (top + bot) / 2),
                                          (x + w, bot - 20), (x - w, bot - 20), (x - 12, (top + bot) / 2)],
                                         fill=255))
    glass = P.grow(P.shrink(glass, 6), 6)
    p.add(glass, P.fill(glass, (225, 245, 255)), line=7, line_color=LINE)
    sm = P.intersect(glass, fig.mask(lambda d: (d.rectangle((x - w, bot - h * 0.28, x + w, bot), fill=255),
                                                d.rectangle((x - w, top + h * 0.3, x + w, (top + bot) / 2 - 10),
                                                            fill=255))))
    p.add(sm, P.fill(sm, sand))
    p.round(lambda d: (d.rounded_rectangle((x - w * 1.3, top - 8, x + w * 1.3, top + 26), radius=10, fill=255),
                       d.rounded_rectangle((x - w * 1.3, bot - 26, x + w * 1.3, bot + 8), radius=10, fill=255)),
            frame, line=8, line_color=LINE)
    p.place(_tilt(side, 10), (x, y), inner_line=10)
    nub(fig, g, pal, side)


def hammer(fig, g, pal, side=1, head=(236, 120, 120), shaft=WOOD):
    x, y = hand(g, side)
    L = g.b * 1.1
    p = Piece(fig)
    p.round(lambda d: P.capsule(d, (x, y + g.b * 0.2), (x, y - L * 0.75), g.a * 0.08), shaft, line=8,
            line_color=LINE)
    hw, hh = g.a * 0.42, g.a * 0.26
    p.round(lambda d: d.rounded_rectangle((x - hw, y - L - hh, x + hw, y - L + hh), radius=int(hh * 0.6),
                                          fill=255), head, line=9, line_color=LINE)
    band_m = fig.mask(lambda d: (d.rectangle((x - hw * 0.75, y - L - hh, x - hw * 0.55, y - L + hh), fill=255),
                                 d.rectangle((x + hw * 0.55, y - L - hh, x + hw * 0.75, y - L + hh), fill=255)))
    p.add(band_m, P.fill(band_m, mix(head, WHITE, 0.55)))
    p.place(_tilt(side, 30), (x, y), inner_line=10)
    nub(fig, g, pal, side)


def flask(fig, g, pal, side=1, liquid=(190, 110, 230)):
    x, y = hand(g, side)
    r = g.a * 0.3
    cy = y - r * 0.45
    p = Piece(fig)
    body = fig.mask(lambda d: (d.ellipse((x - r, cy - r, x + r, cy + r), fill=255),
                               d.rectangle((x - r * 0.32, cy - r * 1.6, x + r * 0.32, cy), fill=255)))
    p.add(body, P.fill(body, (230, 246, 255)), line=8, line_color=LINE)
    liq = P.intersect(P.shrink(body, 12), fig.mask(lambda d: d.rectangle((0, cy - r * 0.1, fig.size[0], cy + r),
                                                                          fill=255)))
    p.add(liq, P.shaded(liq, liquid, mix(liquid, WHITE, 0.5), mix(liquid, INK, 0.3)))
    p.round(lambda d: d.rounded_rectangle((x - r * 0.42, cy - r * 1.85, x + r * 0.42, cy - r * 1.45), radius=8,
                                          fill=255), WOOD, line=7, line_color=LINE)
    for k, (bx, by, br) in enumerate([(0.25, -0.35, 0.12), (-0.2, -0.1, 0.09), (0.4, -2.2, 0.13),
                                      (0.05, -2.6, 0.09)]):
        px, py, pr = x + bx * r, cy + by * r, br * r
        bm = fig.mask(lambda d, px=px, py=py, pr=pr: d.ellipse((px - pr, py - pr, px + pr, py + pr), fill=255))
        p.add(bm, P.fill(bm, mix(liquid, WHITE, 0.6)), line=5 if k >= 2 else 0, line_color=LINE)
    p.place(_tilt(side, 12), (x, y), inner_line=10)
    nub(fig, g, pal, side)


def pompoms(fig, g, pal, color=None):
    color = color or PINK
    for side in (-1, 1):
        x, y = hand(g, side)
        y -= g.b * 0.35
        r = g.a * 0.3
        m = P.new_mask(fig.size)
        d = ImageDraw.Draw(m)
        for i in range(12):
            a = 2 * math.pi * i / 12
            d.ellipse((x + math.cos(a) * r * 0.62 - r * 0.4, y + math.sin(a) * r * 0.62 - r * 0.4,
                       x + math.cos(a) * r * 0.62 + r * 0.4, y + math.sin(a) * r * 0.62 + r * 0.4), fill=255)
        d.ellipse((x - r * 0.6, y - r * 0.6, x + r * 0.6, y + r * 0.6), fill=255)
        fig.round_part(m, color, mix(color, WHITE, 0.6), mix(color, (120, 40, 80), 0.3), inner_line=12,
                       line=mix(color, INK, 0.6), gloss=0.7)


def bullseye(fig, g, pal, side=1):
    x, y = hand(g, side)
    r = g.a * 0.34
    cy = y - g.b * 0.55
    p = Piece(fig)
    p.round(lambda d: P.capsule(d, (x, y + 20), (x, cy), g.a * 0.07), WOOD, line=8, line_color=LINE)
    for k, col in enumerate([(240, 80, 90), WHITE, (240, 80, 90), WHITE, (240, 80, 90)]):
        rr = r * (1 - k * 0.2)
        m = fig.mask(lambda d, rr=rr: d.ellipse((x - rr, cy - rr, x + rr, cy + rr), fill=255))
        p.add(m, P.fill(m, col), line=8 if k == 0 else 0, line_color=LINE)
    p.place(_tilt(side, 8), (x, y), inner_line=10)
    nub(fig, g, pal, side)


def bolt(fig, g, pal, side=1, color=(255, 228, 80)):
    x, y = hand(g, side)
    s = g.b * 0.6
    pts = [(x + s * 0.15, y - s * 1.9), (x - s * 0.45, y - s * 0.75), (x - s * 0.02, y - s * 0.75),
           (x - s * 0.25, y + s * 0.05), (x + s * 0.45, y - s * 1.05), (x + s * 0.02, y - s * 1.05)]
    p = Piece(fig)
    m = P.grow(P.shrink(fig.mask(lambda d: d.polygon(pts, fill=255)), 8), 8)
    p.add(m, P.shaded(m, color, WHITE, (230, 160, 40)), line=9, line_color=(150, 90, 30))
    p.place(_tilt(side, 10), (x, y), inner_line=10)
    nub(fig, g, pal, side)


def shield(fig, g, pal, side=-1, face=(120, 170, 240), rim=GOLD):
    x, y = hand(g, side)
    w, h = g.a * 0.36, g.b * 0.5
    cy = y - h * 0.2
    pts = P.bezier([(x - w, cy - h * 0.7), (x - w, cy + h * 0.5), (x, cy + h * 1.0)], 20) + \
        P.bezier([(x, cy + h * 1.0), (x + w, cy + h * 0.5), (x + w, cy - h * 0.7)], 20)
    p = Piece(fig)
    m = fig.mask(lambda d: d.polygon(pts, fill=255))
    p.add(m, P.shaded(m, rim, mix(rim, WHITE, 0.5), GOLD_DARK), line=9, line_color=LINE)
    inner = P.shrink(m, 22)
    p.add(inner, P.shaded(inner, face, mix(face, WHITE, 0.5), mix(face, INK, 0.3)))
    star = P.rounded_star(fig.size, x, cy + h * 0.1, w * 0.45, w * 0.2)
    p.add(star, P.fill(star, WHITE))
    p.place(0, None, inner_line=10)


def bell(fig, g, pal, side=1, color=GOLD):
    x, y = hand(g, side)
    r = g.a * 0.3
    cy = y - r * 0.9
    p = Piece(fig)
    pts = P.bezier([(x - r * 1.05, cy + r * 0.7), (x - r * 0.8, cy - r * 1.4), (x + r * 0.8, cy - r * 1.4),
                    (x + r * 1.05, cy + r * 0.7)], 30)
    p.round(lambda d: d.polygon(pts, fill=255), color, line=9, line_color=LINE)
    p.round(lambda d: d.ellipse((x - r * 0.25, cy + r * 0.5, x + r * 0.25, cy + r * 0.95), fill=255),
            mix(color, INK, 0.2), line=6, line_color=LINE)
    p.round(lambda d: d.ellipse((x - r * 0.2, cy - r * 1.35, x + r * 0.2, cy - r * 0.95), fill=255), color,
            line=6, line_color=LINE)
    p.place(_tilt(side, 12), (x, y), inner_line=10)
    nub(fig, g, pal, side)


def torch(fig, g, pal, side=1):
    x, y = hand(g, side)
    L = g.b * 0.9
    p = Piece(fig)
    p.round(lambda d: d.polygon([(x - g.a * 0.08, y + g.b * 0.2), (x + g.a * 0.08, y + g.b * 0.2),
                                 (x + g.a * 0.14, y - L * 0.7), (x - g.a * 0.14, y - L * 0.7)], fill=255),
            WOOD, line=8, line_color=LINE)
    p.place(_tilt(side, 14), (x, y), inner_line=10)
    from .features import flame_tuft
    ang = math.radians(_tilt(side, 14))
    tx = x + math.sin(-ang) * L * 0.8
    ty = y - math.cos(ang) * L * 0.8
    flame_tuft(fig, tx, ty, g.a * 0.32, pal)
    nub(fig, g, pal, side)


def trident(fig, g, pal, side=1, color=GOLD):
    x, y = hand(g, side)
    L = g.b * 1.5
    p = Piece(fig)
    p.round(lambda d: P.capsule(d, (x, y + g.b * 0.35), (x, y - L * 0.8), g.a * 0.07), color, line=8,
            line_color=LINE)
    fork = fig.mask(lambda d: (P.thick_curve(d, [(x - g.a * 0.3, y - L * 1.02), (x - g.a * 0.28, y - L * 0.78),
                                                 (x, y - L * 0.78), (x + g.a * 0.28, y - L * 0.78),
                                                 (x + g.a * 0.3, y - L * 1.02)], g.a * 0.08),
                               d.polygon([(x - g.a * 0.09, y - L * 0.8), (x, y - L * 1.1), (x + g.a * 0.09,
                                                                                          y - L * 0.8)],
                                         fill=255)))
    p.add(fork, P.shaded(fork, color, mix(color, WHITE, 0.5), GOLD_DARK), line=8, line_color=LINE)
    p.place(_tilt(side, 12), (x, y), inner_line=10)
    nub(fig, g, pal, side)


def scepter(fig, g, pal, side=1, gem=(240, 80, 110)):
    x, y = hand(g, side)
    L = g.b * 1.3
    p = Piece(fig)
    p.round(lambda d: P.capsule(d, (x, y + g.b * 0.25), (x, y - L * 0.8), g.a * 0.08), GOLD, line=8,
            line_color=LINE)
    r = g.a * 0.22
    p.round(lambda d: d.ellipse((x - r, y - L - r, x + r, y - L + r), fill=255), gem, line=9, line_color=LINE,
            gloss=0.9)
    p.place(_tilt(side, 14), (x, y), inner_line=10)
    nub(fig, g, pal, side)


def claws(fig, g, pal, color=None):
    color = color or pal["base"]
    for side in (-1, 1):
        x, y = g.cx + side * g.a * 1.05, g.cy - g.b * 0.1
        r = g.a * 0.3
        m = P.subtract(P.ellipse_mask(fig.size, (x - r, y - r, x + r, y + r)),
                       fig.mask(lambda d: d.polygon([(x, y), (x + side * r * 1.3, y - r * 0.9),
                                                     (x + side * r * 1.3, y - r * 0.05)], fill=255)))
        arm = fig.mask(lambda d: P.capsule(d, (g.cx + side * g.a * 0.7, g.cy + g.b * 0.25), (x, y + r * 0.5),
                                           g.a * 0.16))
        fig.round_part(P.union(arm, m), color, pal["light"], pal["dark"], inner_line=12, highlight=False)


def cactus_arms(fig, g, pal, color=None):
    color = color or pal["base"]
    for side in (-1, 1):
        x0, y0 = g.cx + side * g.a * 0.8, g.cy + g.b * 0.1
        pts = [(x0, y0), (x0 + side * g.a * 0.45, y0), (x0 + side * g.a * 0.45, y0 - g.b * 0.6)]
        m = fig.mask(lambda d: (P.capsule(d, pts[0], pts[1], g.a * 0.24), P.capsule(d, pts[1], pts[2], g.a * 0.24)))
        fig.round_part(m, color, pal["light"], pal["dark"], inner_line=12, highlight=False)


def twig_arms(fig, g, pal, color=(150, 100, 70)):
    for side in (-1, 1):
        x0, y0 = g.cx + side * g.a * 0.85, g.cy + g.b * 0.05
        tip = (x0 + side * g.a * 0.5, y0 - g.b * 0.45)
        m = fig.mask(lambda d: (P.capsule(d, (x0, y0), tip, g.a * 0.07),
                                P.capsule(d, ((x0 + tip[0]) / 2, (y0 + tip[1]) / 2),
                                          ((x0 + tip[0]) / 2 + side * g.a * 0.25, (y0 + tip[1]) / 2 + 10),
                                          g.a * 0.06)))
        fig.solid(m, color, inner_line=8)


def big_arms(fig, g, pal, color=None):
    color = color or pal["dark"]
    for side in (-1, 1):
        x, y = g.cx + side * g.a * 1.02, g.cy + g.b * 0.35
        r = g.a * 0.3
        arm = fig.mask(lambda d: P.capsule(d, (g.cx + side * g.a * 0.75, g.cy - g.b * 0.1), (x, y), g.a * 0.3))
        fist = P.ellipse_mask(fig.size, (x - r, y - r * 0.9, x + r, y + r * 0.9))
        fig.round_part(P.union(arm, fist), color, mix(color, WHITE, 0.3), mix(color, INK, 0.35), inner_line=12,
                       highlight=False)


def flippers(fig, g, pal, color=None):
    color = color or pal["dark"]
    for side in (-1, 1):
        x, y = g.cx + side * g.a * 0.92, g.cy + g.b * 0.15
        m = P.ellipse_mask(fig.size, (x - g.a * 0.14, y - g.b * 0.42, x + g.a * 0.14, y + g.b * 0.42))
        m = m.rotate(side * 25, center=(x, y - g.b * 0.3))
        fig.round_part(m, color, mix(color, WHITE, 0.3), mix(color, INK, 0.3), inner_line=10, highlight=False)
