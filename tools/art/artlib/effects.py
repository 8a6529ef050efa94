"""Battle effects and texts that flash over the field."""
import math
import random

from PIL import ImageDraw

from . import paint as P
from . import text as T
from .canvas import Canvas
from .palette import GOLD_DARK, WHITE, mix


def range_circle(size=512):
    """A ring that exactly fills its square: scaled to r layout units it shows a diameter of r."""
    c = Canvas(size, size, k=2)
    r = size / 2
    disc = c.circle(r, r, r)
    c.fill(disc, (255, 255, 255), 46)
    ring = P.subtract(disc, c.circle(r, r, r - 12))
    c.fill(ring, WHITE, 235)
    inner = P.subtract(c.circle(r, r, r - 22), c.circle(r, r, r - 27))
    dash = c.mask(lambda d, k: [d.pieslice((0, 0, size * k, size * k), a, a + 4, fill=255) for a in range(0, 360, 8)])
    c.fill(P.intersect(inner, dash), WHITE, 160)
    return c.finish()


def bullet(size=64):
    """A white glowing orb; the game tints it with the shooter's attribute colour."""
    c = Canvas(size, size)
    r = size / 2
    c.put(P.radial_fill(c.size, (r * c.k, r * c.k), r * c.k, (255, 255, 255, 200), (255, 255, 255, 0), falloff=1.6))
    core = c.circle(r, r, r * 0.42)
    c.fill(c.grow(core, 2), (200, 200, 200))
    c.fill(core, WHITE)
    c.fill(c.soften(c.circle(r - r * 0.14, r - r * 0.16, r * 0.14), 1), WHITE)
    return c.finish()


def bullet_core(size=32):
    """The hot white centre drawn untinted over a tinted bullet, so a shot reads as a shot."""
    c = Canvas(size, size)
    r = size / 2
    c.put(P.radial_fill(c.size, (r * c.k, r * c.k), r * c.k, (255, 255, 255, 255), (255, 255, 255, 0), falloff=0.8))
    c.fill(c.soften(c.circle(r, r, r * 0.5), 2), WHITE)
    return c.finish()


def bullet_star(size=64):
    c = Canvas(size, size)
    r = size / 2
    c.put(P.radial_fill(c.size, (r * c.k, r * c.k), r * c.k, (255, 255, 255, 170), (255, 255, 255, 0), falloff=1.4))
    m = c.star(r, r, r * 0.62, r * 0.3, round_px=2)
    c.fill(c.grow(m, 2), (190, 190, 190))
    c.fill(m, WHITE)
    return c.finish()


def hit_spark(size=160, color=WHITE, rays=8, seed=1):
    rng = random.Random(seed)
    c = Canvas(size, size)
    r = size / 2
    for i in range(rays):
        a = 2 * math.pi * i / rays + rng.uniform(-0.2, 0.2)
        ln = r * rng.uniform(0.7, 0.95)
        w = r * 0.12
        pts = [(r + math.cos(a + math.pi / 2) * w, r + math.sin(a + math.pi / 2) * w),
               (r + math.cos(a) * ln, r + math.sin(a) * ln),
               (r + math.cos(a - math.pi / 2) * w, r + math.sin(a - math.pi / 2) * w)]
        c.fill(c.poly(pts), color, 230)
    c.fill(c.soften(c.circle(r, r, r * 0.35), 4), color)
    return c.finish()


def hit_critical(size=256, seed=4):
    """A critical hit: a big golden star burst with a red rim and sparkles, unlike the plain spark."""
    rng = random.Random(seed)
    c = Canvas(size, size)
    r = size / 2
    c.put(P.radial_fill(c.size, (r * c.k, r * c.k), r * c.k, (255, 190, 70, 170), (255, 120, 60, 0), falloff=1.1))
    def spikes(outer, inner, n, turn):
        pts = []
        for i in range(2 * n):
            a = math.pi * i / n + turn
            d = outer * rng.uniform(0.85, 1.0) if i % 2 == 0 else inner
            pts.append((r + math.cos(a) * d, r + math.sin(a) * d))
        return c.poly(pts)

    rays = spikes(r * 0.94, r * 0.36, 8, -math.pi / 2)
    c.fill(c.grow(rays, 6), (214, 52, 52))
    c.fill(rays, (255, 206, 64))
    c.fill(spikes(r * 0.6, r * 0.3, 8, -math.pi / 2 + math.pi / 8), (255, 246, 190))
    c.fill(c.soften(c.circle(r, r, r * 0.2), 5), WHITE)
    for i in range(6):
        a = 2 * math.pi * (i + 0.5) / 6 + rng.uniform(-0.25, 0.25)
        dd = r * rng.uniform(0.62, 0.8)
        sr = r * rng.uniform(0.09, 0.12)
        m = c.star(r + math.cos(a) * dd, r + math.sin(a) * dd, sr, sr * 0.3, n=4, round_px=1)
        c.fill(c.grow(m, 2), (214, 52, 52))
        c.fill(m, WHITE)
    return c.finish()


def hit_effect(kind, size=192):
    """Shown on an enemy hit by defence down, slow, stop or push back (effect numbers 0..3)."""
    c = Canvas(size, size)
    cx = cy = size / 2
    if kind == "defdown":
        sh = P.bezier([(cx - 46, cy - 54), (cx - 50, cy + 20), (cx, cy + 62)], 20) + \
            P.bezier([(cx, cy + 62), (cx + 50, cy + 20), (cx + 46, cy - 54)], 20)
        m = c.poly(sh)
        crack = c.mask(lambda d, k: d.line([((cx + 6) * k, (cy - 58) * k), ((cx - 10) * k, (cy - 18) * k),
                                            ((cx + 12) * k, (cy + 4) * k), ((cx - 6) * k, (cy + 60) * k)], fill=255,
                                           width=int(9 * k), joint="curve"))
        c.shadow(m, 3, 3, 60)
        c.round(m, (170, 190, 220), line=(60, 70, 110), width=5)
        c.fill(P.intersect(crack, m), (60, 70, 110))
        arrow = c.grow(c.shrink(c.poly([(cx + 40, cy + 90), (cx + 70, cy + 56), (cx + 54, cy + 56), (cx + 54, cy + 20),
                                        (cx + 26, cy + 20), (cx + 26, cy + 56), (cx + 10, cy + 56)]), 3), 3)
        c.round(arrow, (150, 110, 255), line=(70, 40, 150), width=4, highlight=False)
    elif kind == "slow":
        shell_m = c.circle(cx + 8, cy - 4, 46)
        c.shadow(shell_m, 3, 3, 60)
        c.round(shell_m, (150, 210, 255), line=(50, 90, 160), width=5)
        spiral = [(cx + 8 + math.cos(t) * 40 * (1 - t / 13), cy - 4 + math.sin(t) * 40 * (1 - t / 13))
                  for t in [i * 0.2 for i in range(60)]]
        sm = c.mask(lambda d, k: [P.capsule(d, (a[0] * k, a[1] * k), (b[0] * k, b[1] * k), 5 * k)
                                  for a, b in zip(spiral, spiral[1:])])
        c.fill(P.intersect(sm, shell_m), (50, 90, 160))
        for i, y in enumerate((cy + 50, cy + 66)):
            c.fill(c.rrect((cx - 70 + i * 20, y, cx + 10 + i * 20, y + 9), 4), (150, 210, 255), 200)
    elif kind == "stop":
        face = c.circle(cx, cy, 58)
        c.shadow(face, 3, 3, 60)
        c.round(face, (255, 230, 140), line=(150, 100, 40), width=6)
        c.fill(c.shrink(face, 10), (255, 252, 236))
        hands = c.mask(lambda d, k: (P.capsule(d, (cx * k, cy * k), (cx * k, (cy - 38) * k), 9 * k),
                                     P.capsule(d, (cx * k, cy * k), ((cx + 26) * k, (cy + 8) * k), 9 * k)))
        c.fill(hands, (220, 80, 90))
        for t in range(12):
            a = 2 * math.pi * t / 12
            c.fill(c.circle(cx + math.cos(a) * 40, cy + math.sin(a) * 40, 3.5), (150, 100, 40))
        for x in (cx - 74, cx + 74):
            c.fill(c.rrect((x - 6, cy - 30, x + 6, cy + 30), 5), (255, 200, 80), 220)
    else:  # push back
        for i, x in enumerate((cx + 20, cx - 12, cx - 44)):
            pts = [(x + 30, cy - 52), (x - 14, cy), (x + 30, cy + 52)]
            m = c.mask(lambda d, k, pts=pts: (P.capsule(d, (pts[0][0] * k, pts[0][1] * k), (pts[1][0] * k, pts[1][1] * k),
                                                        18 * k),
                                              P.capsule(d, (pts[1][0] * k, pts[1][1] * k), (pts[2][0] * k, pts[2][1] * k),
                                                        18 * k)))
            col = mix((130, 230, 170), WHITE, i * 0.25)
            c.round(m, col, line=(40, 120, 80), width=4, highlight=False)
    return c.finish()


def burst(size, colors, rays=12, seed=3, ring=True, sparkles=6):
    rng = random.Random(seed)
    c = Canvas(size, size, k=2)
    r = size / 2
    c.put(P.radial_fill(c.size, (r * c.k, r * c.k), r * c.k, P.rgba(colors[0], 190), P.rgba(colors[0], 0), falloff=0.9))
    ray = P.new_mask(c.size)
    d = ImageDraw.Draw(ray)
    k = c.k
    for i in range(rays):
        a = 2 * math.pi * i / rays + rng.uniform(-0.1, 0.1)
        w = math.pi / rays * 0.35
        ln = r * rng.uniform(0.75, 0.98)
        d.polygon([(r * k, r * k), ((r + math.cos(a - w) * ln) * k, (r + math.sin(a - w) * ln) * k),
                   ((r + math.cos(a + w) * ln) * k, (r + math.sin(a + w) * ln) * k)], fill=255)
    fade = P.radial_fill(c.size, (r * k, r * k), r * k, (0, 0, 0, 255), (0, 0, 0, 0), falloff=1.3).getchannel("A")
    c.fill(P.intersect(P.soften(ray, 3 * k), fade), colors[1], 210)
    if ring:
        rr = r * 0.62
        m = P.subtract(c.circle(r, r, rr), c.circle(r, r, rr - 10))
        c.fill(c.soften(m, 2), WHITE, 230)
    for i in range(sparkles):
        a = 2 * math.pi * (i + 0.5) / sparkles + rng.uniform(-0.3, 0.3)
        dd = r * rng.uniform(0.45, 0.8)
        sr = r * rng.uniform(0.08, 0.13)
        m = c.star(r + math.cos(a) * dd, r + math.sin(a) * dd, sr, sr * 0.3, n=4, round_px=1)
        c.fill(c.grow(m, 2), colors[2])
        c.fill(m, WHITE)
    c.fill(c.soften(c.circle(r, r, r * 0.18), 6), WHITE)
    return c.finish()


def fusion(size=384):
    return burst(size, [(255, 220, 120), (255, 246, 190), GOLD_DARK], rays=14, seed=5, sparkles=8)


def summon(size=256):
    """The pop of a freshly placed unit: a soft ring with little stars."""
    c = Canvas(size, size)
    r = size / 2
    ring = P.subtract(c.circle(r, r + 20, r * 0.78), c.circle(r, r + 20, r * 0.62))
    ring = P.intersect(ring, c.ellipse((0, r - 10, size, size)))
    c.fill(c.soften(P.subtract(c.circle(r, r, r * 0.8), c.circle(r, r, r * 0.62)), 3), WHITE, 200)
    for i in range(6):
        a = 2 * math.pi * i / 6 - math.pi / 2
        m = c.star(r + math.cos(a) * r * 0.8, r + math.sin(a) * r * 0.8, 14, 5, n=4)
        c.fill(c.grow(m, 2), (255, 190, 100))
        c.fill(m, (255, 246, 190))
    return c.finish()


def death(size=256, seed=9):
    """A soft poof of smoke with a few stars: an enemy has been defeated."""
    rng = random.Random(seed)
    c = Canvas(size, size)
    r = size / 2
    puffs = []
    for i in range(8):
        a = 2 * math.pi * i / 8
        dd = r * 0.42
        pr = r * rng.uniform(0.26, 0.34)
        puffs.append(c.circle(r + math.cos(a) * dd, r + math.sin(a) * dd, pr))
    cloud = P.union(c.circle(r, r, r * 0.4), *puffs)
    c.fill(c.grow(cloud, 4), (170, 150, 180), 200)
    c.gradient(cloud, (255, 255, 255), (226, 220, 236))
    for i in range(5):
        a = 2 * math.pi * i / 5 - math.pi / 2 + 0.3
        m = c.star(r + math.cos(a) * r * 0.86, r + math.sin(a) * r * 0.86, 16, 7, round_px=1.5)
        c.fill(c.grow(m, 3), GOLD_DARK)
        c.fill(m, (255, 236, 130))
    return c.finish()


def damage_flash(w=414 * 2, h=736 * 2):
    """A red glow around the screen's edges, clear in the middle (stretched to the screen)."""
    c = Canvas(w, h, k=1)
    inner = c.rrect((w * 0.1, h * 0.07, w * 0.9, h * 0.93), w * 0.18)
    edge = P.soften(P.subtract(P.new_mask(c.size).point(lambda v: 255), inner), w * 0.07)
    c.fill(edge, (255, 60, 80), 210)
    return c.finish()


def mana_gain(size=128):
    c = Canvas(size, size)
    r = size / 2
    c.put(P.radial_fill(c.size, (r * c.k, r * c.k), r * c.k, (200, 170, 255, 200), (200, 170, 255, 0), falloff=1.2))
    for i, (dx, dy, s) in enumerate(((0, 0, 22), (-26, 18, 11), (24, -22, 13), (28, 24, 9))):
        m = c.star(r + dx, r + dy, s, s * 0.32, n=4, round_px=1)
        c.fill(c.grow(m, 2), (130, 90, 220))
        c.fill(m, WHITE)
    return c.finish()


def levelup_rays(size=384):
    return burst(size, [(150, 230, 160), (220, 255, 200), (60, 150, 90)], rays=10, seed=11, sparkles=6)


def warp(size=512):
    """The gacha warp: a swirling portal of pastel light. The arms fade out well inside the
    square, so the picture zooming past the player never shows its edges."""
    c = Canvas(size, size, k=2)
    r = size / 2
    fade = c.soften(c.circle(r, r, r * 0.6), r * 0.16)
    cols = [(255, 170, 210), (170, 200, 255), (200, 170, 255), (255, 230, 150)]
    for i in range(4):
        arm = c.mask(lambda d, k, i=i: P.thick_curve(d, [((r + math.cos(t + i * math.pi / 2) * rr) * k,
                                                          (r + math.sin(t + i * math.pi / 2) * rr) * k)
                                                         for t, rr in ((0, r * 0.95), (1.2, r * 0.62), (2.3, r * 0.3),
                                                                       (3.1, r * 0.05))], r * 0.16 * k, steps=60))
        c.fill(P.intersect(c.soften(arm, 6), fade), cols[i], 220)
    c.fill(c.soften(c.circle(r, r, r * 0.22), 12), WHITE)
    return c.finish()


def chest_open(size=512):
    return burst(size, [(255, 240, 170), (255, 255, 230), (255, 170, 210)], rays=16, seed=13, sparkles=10)


def stripe(color, w=1242 // 2, h=96):
    """One band of the strobe effect (white or black), stretched by the screen."""
    c = Canvas(w, h, k=1)
    band = c.rrect((0, h * 0.2, w, h * 0.8), 0)
    c.fill(c.soften(band, h * 0.08), color, 230)
    return c.finish()


# --- baked captions (Japanese and English) -----------------------------------------------------

def caption(text, size, colors, outline, w, h, bounce=0.6, tilt=3):
    img = T.lettering(text, size, colors, outline=outline, bounce=bounce, tilt=tilt)
    img = T.fit(img, w - 16, h - 16)
    c = Canvas(w, h, k=1)
    c.paste_image(img, (w - img.width) / 2, (h - img.height) / 2)
    return c.finish()


def battle_start(ja):
    text = "バトルスタート！" if ja else "BATTLE START!"
    return caption(text, 150, [(255, 140, 170), (255, 190, 90), (130, 200, 250), (150, 220, 130)], (130, 50, 90),
                   1200, 320)


def level_up(ja):
    text = "レベルアップ！" if ja else "LEVEL UP!"
    return caption(text, 120, [(120, 210, 130), (255, 200, 80), (110, 190, 250)], (40, 110, 70), 900, 240)


def boss_warning(ja, w=1242, h=420):
    """The boss warning banner: hazard stripes and a shaking caption."""
    c = Canvas(w, h, k=1)
    band = c.rrect((0, h * 0.16, w, h * 0.84), 0)
    c.fill(band, (120, 20, 40), 235)
    st = c.mask(lambda d, k: [d.polygon([(x, h * 0.16), (x + 50, h * 0.16), (x + 10, h * 0.3), (x - 40, h * 0.3)],
                                        fill=255) for x in range(-60, w + 60, 90)]
                + [d.polygon([(x, h * 0.7), (x + 50, h * 0.7), (x + 10, h * 0.84), (x - 40, h * 0.84)], fill=255)
                   for x in range(-60, w + 60, 90)])
    c.fill(P.union(c.rrect((0, h * 0.16, w, h * 0.3), 0), c.rrect((0, h * 0.7, w, h * 0.84), 0)), (40, 10, 20), 240)
    c.fill(st, (255, 210, 60))
    text = "ボス出現！" if ja else "BOSS INCOMING!"
    cap = T.lettering(text, 150, [(255, 90, 90), (255, 160, 70)], outline=(60, 10, 20), bounce=0.4, tilt=2)
    cap = T.fit(cap, w - 80, h * 0.42)
    c.paste_image(cap, (w - cap.width) / 2, (h - cap.height) / 2)
    return c.finish()


def mugen_banner(w=1100, h=220):
    """The band behind the infinite-stage announcement (its text is the screen's label)."""
    c = Canvas(w, h, k=1)
    band = c.rrect((60, 30, w - 60, h - 30), (h - 60) / 2)
    c.shadow(band, 6, 8, 60)
    c.fill(c.grow(band, 6), (80, 50, 140))
    c.gradient(band, (200, 170, 255), (140, 100, 230))
    for x in (110, w - 110):
        m = c.star(x, h / 2, 34, 14, round_px=3)
        c.fill(c.grow(m, 4), (150, 100, 40))
        c.fill(m, (255, 230, 130))
    return c.finish()
