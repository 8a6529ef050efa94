"""Body parts, hats and held things. Each function adds its parts to a Figure around Geometry g.

Back parts are drawn before the body (ears, wings, tails), head parts after it, held things last.
"""
import math

from PIL import Image, ImageDraw

from . import paint as P
from .palette import CREAM, GOLD, GOLD_DARK, INK, PINK, SILVER, WHITE, mix


# --- pieces drawn on their own and then turned ------------------------------------------------

class Piece:
    """A small drawing (a held sword, a hat) built upright, then rotated into place."""

    def __init__(self, fig):
        self.fig = fig
        self.layer = P.blank(fig.size)
        self.mask = P.new_mask(fig.size)

    def add(self, mask, layer, line=0, line_color=None):
        if line:
            P.paste(self.layer, P.outline_layer(mask, line, line_color or self.fig.pal["line"]))
        P.paste(self.layer, layer)
        self.mask = P.union(self.mask, P.grow(mask, line) if line else mask)

    def solid(self, fn, color, line=0, line_color=None):
        m = self.fig.mask(fn)
        self.add(m, P.fill(m, color), line, line_color)
        return m

    def round(self, fn, base, line=0, line_color=None, gloss=0.6):
        m = self.fig.mask(fn)
        light = mix(base, WHITE, 0.45)
        dark = mix(base, (0, 0, 0), 0.3)
        self.add(m, P.shaded(m, base, light, dark, gloss=gloss), line, line_color)
        return m

    def place(self, angle=0.0, pivot=None, inner_line=14, silhouette=True, line_color=None):
        layer, mask = self.layer, self.mask
        if angle:
            layer = layer.rotate(angle, resample=Image.BICUBIC, center=pivot)
            mask = mask.rotate(angle, resample=Image.BICUBIC, center=pivot)
        self.fig.part(mask, layer, inner_line=inner_line, line=line_color, silhouette=silhouette)


# --- back: ears, horns, wings, tails -----------------------------------------------------------

def ears(fig, g, pal, kind):
    """Ears stand behind the top of the body, so the body hides their bases."""
    for side in (-1, 1):
        bx = g.cx + side * g.a * 0.55
        by = g.top + g.b * 0.22
        inner_color = mix(pal["light"], PINK, 0.45)
        if kind == "cat":
            outer = [(bx - side * g.a * 0.32, by + g.b * 0.1), (bx + side * g.a * 0.08, g.top - g.b * 0.42),
                     (bx + side * g.a * 0.36, by + g.b * 0.05)]
            inner = [(bx - side * g.a * 0.15, by), (bx + side * g.a * 0.08, g.top - g.b * 0.2),
                     (bx + side * g.a * 0.22, by)]
            m = P.grow(P.shrink(fig.mask(lambda d: d.polygon(outer, fill=255)), 14), 14)
            fig.round_part(m, pal["base"], pal["light"], pal["dark"], highlight=False)
            im = P.grow(P.shrink(fig.mask(lambda d: d.polygon(inner, fill=255)), 8), 8)
            fig.solid(im, inner_color, silhouette=False)
        elif kind in ("round", "mouse"):
            r = g.a * (0.24 if kind == "round" else 0.32)
            cx, cy = bx + side * g.a * 0.08, g.top + g.b * 0.05
            m = P.ellipse_mask(fig.size, (cx - r, cy - r, cx + r, cy + r))
            fig.round_part(m, pal["base"], pal["light"], pal["dark"], highlight=False)
            ri = r * 0.55
            fig.solid(P.ellipse_mask(fig.size, (cx - ri, cy - ri, cx + ri, cy + ri)), inner_color,
                      silhouette=False)
        elif kind == "long":
            cx, top = bx - side * g.a * 0.1, g.top - g.b * 0.75
            m = fig.mask(lambda d: d.ellipse((cx - g.a * 0.15, top, cx + g.a * 0.15, by + g.b * 0.2),
                                             fill=255))
            m = m.rotate(side * -10, resample=Image.BICUBIC, center=(cx, by))
            fig.round_part(m, pal["base"], pal["light"], pal["dark"], highlight=False)
            im = fig.mask(lambda d: d.ellipse((cx - g.a * 0.07, top + g.b * 0.12, cx + g.a * 0.07,
                                               by + g.b * 0.05), fill=255))
            im = im.rotate(side * -10, resample=Image.BICUBIC, center=(cx, by))
            fig.solid(im, inner_color, silhouette=False)
        elif kind in ("pointy", "squirrel", "bat", "owl"):
            tall = {"pointy": 0.62, "squirrel": 0.5, "bat": 0.7, "owl": 0.38}[kind]
            wide = {"pointy": 0.28, "squirrel": 0.26, "bat": 0.36, "owl": 0.22}[kind]
            tip = (bx + side * g.a * (0.22 if kind == "bat" else 0.12), g.top - g.b * tall)
            outer = [(bx - side * g.a * wide, by + g.b * 0.08), tip, (bx + side * g.a * wide * 1.2, by)]
            m = P.grow(P.shrink(fig.mask(lambda d: d.polygon(outer, fill=255)), 10), 10)
            color = pal["dark"] if kind == "owl" else pal["base"]
            fig.round_part(m, color, pal["light"], pal["dark"], highlight=False)
            if kind == "squirrel":
                tuft = fig.mask(lambda d: d.ellipse((tip[0] - 22, tip[1] - 40, tip[0] + 22, tip[1] + 20),
                                                    fill=255))
                fig.solid(tuft, pal["dark"])
            elif kind != "owl":
                inner = [(bx - side * g.a * wide * 0.45, by), (tip[0] - side * 6, tip[1] + g.b * 0.2),
                         (bx + side * g.a * wide * 0.75, by)]
                im = P.grow(P.shrink(fig.mask(lambda d: d.polygon(inner, fill=255)), 6), 6)
                fig.solid(im, inner_color if kind != "bat" else mix(pal["dark"], PINK, 0.3),
                          silhouette=False)


def horns(fig, g, pal, kind="small", color=None, tilt=0.0):
    color = color or (255, 240, 214)
    for side in (-1, 1):
        bx = g.cx + side * g.a * (0.42 if kind != "big" else 0.5)
        by = g.top + g.b * 0.2
        if kind == "curled":
            r = g.a * 0.26
            pts = [(bx, by), (bx + side * r * 1.3, by - r * 1.6), (bx + side * r * 2.4, by - r * 0.6),
                   (bx + side * r * 1.7, by + r * 0.3)]
            m = fig.mask(lambda d: P.thick_curve(d, pts, g.a * 0.2))
            fig.round_part(m, color, mix(color, WHITE, 0.5), mix(color, INK, 0.35), highlight=False)
            continue
        length = {"small": 0.45, "big": 1.0, "long": 0.8}[kind]
        width = {"small": 0.18, "big": 0.3, "long": 0.2}[kind]
        lean = side * g.a * (0.25 + tilt)
        pts = [(bx - side * g.a * width, by + g.b * 0.1), (bx + lean, g.top - g.b * length),
               (bx + side * g.a * width, by)]
        m = P.grow(P.shrink(fig.mask(lambda d: d.polygon(pts, fill=255)), 10), 8)
        if kind == "big":
            curve = [(bx, by), (bx + side * g.a * 0.45, g.top - g.b * 0.2),
                     (bx + side * g.a * 0.35, g.top - g.b * length)]
            m = P.union(m, fig.mask(lambda d: P.thick_curve(d, curve, g.a * 0.12)))
        fig.round_part(m, color, mix(color, WHITE, 0.5), mix(color, INK, 0.35), highlight=False)


def wings_feather(fig, g, pal, color=None, size=1.0, lift=0.0):
    color = color or mix(WHITE, pal["light"], 0.35)
    for side in (-1, 1):
        sx, sy = g.cx + side * g.a * 0.72, g.cy - g.b * (0.25 + lift)
        parts = []
        for k, (ang, ln) in enumerate([(-50, 0.95), (-25, 1.05), (0, 0.95), (25, 0.75)]):
            a = math.radians(ang)
            ex = sx + side * g.a * ln * size * math.cos(a)
            ey = sy + g.a * ln * size * math.sin(a) * 0.9
            w = g.a * 0.17 * size
            parts.append(fig.mask(lambda d, ex=ex, ey=ey, w=w: P.capsule(d, (sx, sy), (ex, ey), w * 2)))
        m = P.union(*parts)
        fig.round_part(m, color, mix(color, WHITE, 0.6), mix(color, pal["dark"], 0.45), highlight=False)


def wings_bat(fig, g, pal, color=None, size=1.0):
    color = color or pal["dark"]
    for side in (-1, 1):
        sx, sy = g.cx + side * g.a * 0.6, g.cy - g.b * 0.3
        tip = (sx + side * g.a * 0.95 * size, g.top - g.b * 0.35 * size)
        low = (sx + side * g.a * 1.0 * size, g.cy + g.b * 0.15)
        pts = [(sx, sy - g.b * 0.2), tip, low, (sx, sy + g.b * 0.4)]
        m = fig.mask(lambda d: d.polygon(pts, fill=255))
        for k in range(3):
            t = (k + 0.5) / 3
            cx = tip[0] + (low[0] - tip[0]) * t - side * g.a * 0.1
            cy = tip[1] + (low[1] - tip[1]) * t + g.b * 0.3
            r = g.a * 0.22 * size
            m = P.subtract(m, P.ellipse_mask(fig.size, (cx - r, cy - r, cx + r, cy + r)))
        m = P.grow(P.shrink(m, 6), 6)
        fig.round_part(m, color, mix(color, WHITE, 0.3), mix(color, INK, 0.35), highlight=False)


def cape(fig, g, pal, color=(200, 56, 84), trim=GOLD):
    pts = [(g.cx - g.a * 0.55, g.cy - g.b * 0.65), (g.cx + g.a * 0.55, g.cy - g.b * 0.65),
           (g.cx + g.a * 1.16, g.bottom - g.b * 0.12), (g.cx - g.a * 1.16, g.bottom - g.b * 0.12)]
    m = P.grow(P.shrink(fig.mask(lambda d: d.polygon(pts, fill=255)), 30), 30)
    edge = P.subtract(m, P.shrink(m, 22))
    fig.round_part(m, color, mix(color, WHITE, 0.35), mix(color, INK, 0.4), highlight=False)
    fig.solid(P.intersect(edge, P.shape(fig.size, lambda d: d.rectangle(
        (0, g.cy, fig.size[0], fig.size[1]), fill=255))), trim, silhouette=False)


def tail_fluffy(fig, g, pal, side=1, color=None):
    color = color or pal["base"]
    x0 = g.cx + side * g.a * 0.6
    pts = [(x0, g.bottom - g.b * 0.2), (x0 + side * g.a * 0.9, g.bottom - g.b * 0.1),
           (x0 + side * g.a * 0.9, g.top - g.b * 0.3), (x0 + side * g.a * 0.25, g.top - g.b * 0.05)]
    m = fig.mask(lambda d: P.thick_curve(d, pts, g.a * 0.42))
    fig.round_part(m, color, pal["light"], pal["dark"], highlight=False)
    tip = fig.mask(lambda d: P.thick_curve(d, pts[2:] + [(pts[3][0] - side * 10, pts[3][1] + 10)],
                                           g.a * 0.3))
    fig.solid(P.intersect(tip, m), mix(color, WHITE, 0.45), silhouette=False)


def tail_thin(fig, g, pal, side=1, color=None, sting=False, flame=False):
    color = color or pal["base"]
    x0 = g.cx + side * g.a * 0.55
    if sting:
        pts = [(x0, g.cy + g.b * 0.3), (x0 + side * g.a * 0.9, g.cy), (x0 + side * g.a * 0.7, g.top - g.b * 0.9),
               (g.cx + side * g.a * 0.1, g.top - g.b * 0.6)]
    else:
        pts = [(x0, g.bottom - g.b * 0.3), (x0 + side * g.a * 0.8, g.bottom), (x0 + side * g.a * 0.75,
                                                                                g.cy - g.b * 0.4)]
    m = fig.mask(lambda d: P.thick_curve(d, pts, g.a * 0.2))
    fig.round_part(m, color, mix(color, WHITE, 0.4), mix(color, INK, 0.35), highlight=False)
    end = pts[-1]
    if sting:
        tip = [(end[0] - side * 40, end[1] - 30), (end[0] + side * 10, end[1] - 20), (end[0] - side * 40,
                                                                                     end[1] + 60)]
        sm = P.grow(fig.mask(lambda d: d.polygon(tip, fill=255)), 8)
        fig.round_part(sm, mix(color, INK, 0.4), mix(color, WHITE, 0.2), INK, inner_line=8, highlight=False)
    if flame:
        flame_tuft(fig, end[0], end[1] - 10, g.a * 0.35, pal)


def tentacles(fig, g, pal, count=4, color=None):
    color = color or pal["base"]
    for i in range(count):
        x = g.cx + (i - (count - 1) / 2) * g.a * 0.42
        wave = 1 if i % 2 else -1
        pts = [(x, g.bottom - g.b * 0.3), (x + wave * g.a * 0.15, g.bottom + g.b * 0.05),
               (x - wave * g.a * 0.1, g.bottom + g.b * 0.25)]
        m = fig.mask(lambda d, pts=pts: P.thick_curve(d, pts, g.a * 0.16))
        fig.round_part(m, color, pal["light"], pal["dark"], highlight=False)


def petals(fig, g, pal, color=(255, 214, 70), count=12):
    cy = g.cy - g.b * 0.1
    r = max(g.a, g.b) * 1.02
    parts = []
    for i in range(count):
        ang = 2 * math.pi * i / count
        px, py = g.cx + math.cos(ang) * r, cy + math.sin(ang) * r * 0.95
        parts.append(fig.mask(lambda d, px=px, py=py: P.capsule(d, (g.cx + (px - g.cx) * 0.6,
                                                                     cy + (py - cy) * 0.6),
                                                                 (px, py), g.a * 0.34)))
    m = P.union(*parts)
    fig.round_part(m, color, mix(color, WHITE, 0.45), mix(color, (200, 110, 30), 0.5), highlight=False)


def fins(fig, g, pal, color=None, dorsal=True, tail=True, face_left=False):
    color = color or pal["dark"]
    if dorsal:
        pts = [(g.cx - g.a * 0.35, g.top + g.b * 0.15), (g.cx + g.a * 0.05, g.top - g.b * 0.55),
               (g.cx + g.a * 0.3, g.top + g.b * 0.1)]
        m = P.grow(P.shrink(fig.mask(lambda d: d.polygon(pts, fill=255)), 10), 10)
        fig.round_part(m, color, mix(color, WHITE, 0.35), mix(color, INK, 0.3), highlight=False)
    if tail:
        side = 1 if face_left else -1
        x = g.cx + side * g.a * 0.9
        pts = [(x, g.cy), (x + side * g.a * 0.6, g.cy - g.b * 0.55), (x + side * g.a * 0.45, g.cy),
               (x + side * g.a * 0.6, g.cy + g.b * 0.55)]
        m = P.grow(P.shrink(fig.mask(lambda d: d.polygon(pts, fill=255)), 10), 10)
        fig.round_part(m, color, mix(color, WHITE, 0.35), mix(color, INK, 0.3), highlight=False)


def shell(fig, g, pal, color=(238, 186, 126)):
    r = g.b * 0.8
    cx, cy = g.cx + g.a * 0.72, g.cy - g.b * 0.55
    m = P.ellipse_mask(fig.size, (cx - r, cy - r, cx + r, cy + r))
    fig.round_part(m, color, mix(color, WHITE, 0.5), mix(color, (150, 80, 40), 0.6))
    spiral = []
    for i in range(60):
        t = i / 59.0
        ang = t * 4.2 * math.pi
        rr = r * 0.82 * (1 - t)
        spiral.append((cx + rr * math.cos(ang), cy + rr * math.sin(ang)))
    lm = fig.mask(lambda d: [P.capsule(d, a, b, r * 0.09) for a, b in zip(spiral, spiral[1:])])
    fig.solid(P.intersect(lm, m), mix(color, (150, 80, 40), 0.7), silhouette=False)


def aura(fig, g, color, rays=12, strength=1.0):
    cx, cy = g.cx, g.cy - g.b * 0.15
    r = fig.size[0] * 0.36
    glow = P.radial_fill(fig.size, (cx, cy), r, P.rgba(color, int(190 * strength)), P.rgba(color, 0),
                         falloff=0.8)
    fig.under.append(glow)
    ray = P.new_mask(fig.size)
    d = ImageDraw.Draw(ray)
    for i in range(rays):
        ang = 2 * math.pi * i / rays
        w = math.pi / rays * 0.45
        d.polygon([(cx, cy), (cx + r * math.cos(ang - w), cy + r * math.sin(ang - w)),
                   (cx + r * math.cos(ang + w), cy + r * math.sin(ang + w))], fill=255)
    fade = P.radial_fill(fig.size, (cx, cy), r, (255, 255, 255, 255), (255, 255, 255, 0)).getchannel("A")
    ray = P.intersect(P.soften(ray, 10), fade)
    fig.under.append(P.fill(ray, mix(color, WHITE, 0.5), int(150 * strength)))


# --- head: attribute emblems, hats, crowns ------------------------------------------------------

def flame_tuft(fig, x, y, size, pal, color=None, inner=None):
    color = color or (255, 170, 80)
    inner = inner or (255, 236, 140)
    def flame(d, s, k):
        pts = [(x - s * 0.55, y), (x - s * 0.6, y - s * 0.6), (x - s * 0.25, y - s * 0.45),
               (x - s * 0.15, y - s * 1.25), (x + s * 0.2, y - s * 0.55), (x + s * 0.45, y - s * 0.95),
               (x + s * 0.6, y - s * 0.2), (x + s * 0.55, y)]
        d.polygon([(px, py + (1 - k) * s * 0.2) for px, py in pts], fill=255)
        d.ellipse((x - s * 0.6, y - s * 0.5, x + s * 0.6, y + s * 0.4), fill=255)
    m = P.grow(P.shrink(fig.mask(lambda d: flame(d, size, 1.0)), size * 0.08), size * 0.08)
    fig.round_part(m, color, mix(color, WHITE, 0.4), mix(color, (220, 60, 40), 0.6), inner_line=12,
                   line=(200, 80, 60), highlight=False)
    im = fig.mask(lambda d: d.ellipse((x - size * 0.3, y - size * 0.45, x + size * 0.3, y + size * 0.25),
                                      fill=255))
    fig.solid(im, inner, silhouette=False)


def leaf_sprout(fig, g, pal, color=(120, 200, 96), tilt=0.0):
    x, y = g.cx + g.a * tilt, g.top + g.b * 0.06
    stem = fig.mask(lambda d: P.thick_curve(d, [(x, y + 20), (x + 6, y - g.b * 0.2), (x, y - g.b * 0.32)],
                                            g.a * 0.06))
    leaves = []
    for side in (-1, 1):
        lx, ly = x + side * g.a * 0.22, y - g.b * 0.36
        m = P.ellipse_mask(fig.size, (lx - g.a * 0.2, ly - g.a * 0.09, lx + g.a * 0.2, ly + g.a * 0.09))
        leaves.append(m.rotate(side * 25, resample=Image.BICUBIC, center=(x, y - g.b * 0.32)))
    m = P.union(stem, *leaves)
    fig.round_part(m, color, mix(color, WHITE, 0.45), mix(color, (30, 90, 40), 0.5), inner_line=12,
                   line=(52, 112, 62), highlight=False)


def halo(fig, g, color=GOLD):
    cx, cy = g.cx, g.top - g.b * 0.32
    rx, ry = g.a * 0.5, g.a * 0.14
    ring = P.subtract(P.ellipse_mask(fig.size, (cx - rx, cy - ry, cx + rx, cy + ry)),
                      P.ellipse_mask(fig.size, (cx - rx * 0.72, cy - ry * 0.5, cx + rx * 0.72, cy + ry * 0.5)))
    fig.under.append(P.fill(P.soften(P.grow(ring, 20), 14), mix(color, WHITE, 0.3), 200))
    fig.round_part(ring, color, mix(color, WHITE, 0.6), GOLD_DARK, inner_line=10, line=GOLD_DARK,
                   highlight=False)


def moon_antenna(fig, g, pal, color=(255, 226, 130)):
    x0, y0 = g.cx + g.a * 0.1, g.top + g.b * 0.05
    tip = (g.cx + g.a * 0.3, g.top - g.b * 0.38)
    stem = fig.mask(lambda d: P.thick_curve(d, [(x0, y0), (x0 + 10, y0 - g.b * 0.25), tip], g.a * 0.05))
    fig.solid(stem, pal["dark"], inner_line=8)
    r = g.a * 0.2
    moon = P.subtract(P.ellipse_mask(fig.size, (tip[0] - r, tip[1] - r, tip[0] + r, tip[1] + r)),
                      P.ellipse_mask(fig.size, (tip[0] - r * 0.35, tip[1] - r * 1.15, tip[0] + r * 1.35,
                                                tip[1] + r * 0.6)))
    fig.round_part(moon, color, mix(color, WHITE, 0.5), GOLD_DARK, inner_line=10, line=(120, 90, 60),
                   highlight=False)


def water_curl(fig, g, pal, color=None):
    color = color or pal["light"]
    x, y = g.cx + g.a * 0.05, g.top + g.b * 0.05
    pts = [(x - g.a * 0.05, y + 10), (x - g.a * 0.12, y - g.b * 0.32), (x + g.a * 0.25, y - g.b * 0.4),
           (x + g.a * 0.2, y - g.b * 0.15)]
    m = fig.mask(lambda d: P.thick_curve(d, pts, g.a * 0.14))
    r = g.a * 0.09
    drop = P.ellipse_mask(fig.size, (pts[-1][0] - r, pts[-1][1] - r, pts[-1][0] + r, pts[-1][1] + r))
    fig.round_part(P.union(m, drop), color, WHITE, pal["base"], inner_line=12, highlight=False)


def witch_hat(fig, g, pal, color=(96, 64, 150), band=(255, 196, 96)):
    by = g.top + g.b * 0.18
    brim = P.ellipse_mask(fig.size, (g.cx - g.a * 0.95, by - g.b * 0.14, g.cx + g.a * 0.95, by + g.b * 0.14))
    cone = [(g.cx - g.a * 0.52, by), (g.cx + g.a * 0.15, g.top - g.b * 0.9), (g.cx + g.a * 0.55, g.top - g.b * 0.55),
            (g.cx + g.a * 0.5, by)]
    cm = P.grow(P.shrink(fig.mask(lambda d: d.polygon(cone, fill=255)), 16), 16)
    m = P.union(brim, cm)
    fig.round_part(m, color, mix(color, WHITE, 0.3), mix(color, INK, 0.45), inner_line=14, highlight=False)
    bm = P.intersect(cm, fig.mask(lambda d: d.rectangle((0, by - g.b * 0.2, fig.size[0], by - g.b * 0.06),
                                                        fill=255)))
    fig.solid(bm, band, silhouette=False)


def helmet(fig, g, pal, color=SILVER, plume=(230, 70, 90)):
    top = g.top - g.b * 0.1
    dome = fig.mask(lambda d: d.chord((g.cx - g.a * 0.92, top, g.cx + g.a * 0.92, g.cy + g.b * 0.5),
                                      180, 360, fill=255))
    dome = P.grow(P.shrink(dome, 12), 12)
    pm = fig.mask(lambda d: P.thick_curve(d, [(g.cx, top + 10), (g.cx + g.a * 0.1, top - g.b * 0.45),
                                              (g.cx + g.a * 0.6, top - g.b * 0.4)], g.a * 0.2))
    fig.round_part(pm, plume, mix(plume, WHITE, 0.4), mix(plume, INK, 0.4), inner_line=12, highlight=False)
    fig.round_part(dome, color, WHITE, mix(color, (60, 70, 100), 0.5), inner_line=14,
                   line=(70, 80, 110))
    rim = P.intersect(dome, fig.mask(lambda d: d.rectangle(
        (0, g.cy - g.b * 0.24, fig.size[0], g.cy - g.b * 0.12), fill=255)))
    fig.solid(rim, mix(color, (60, 70, 100), 0.4), silhouette=False)


def hood(fig, g, pal, color=(70, 56, 96)):
    outer = fig.mask(lambda d: d.ellipse((g.cx - g.a * 1.02, g.top - g.b * 0.35, g.cx + g.a * 1.02,
                                          g.cy + g.b * 0.75), fill=255))
    tip = P.grow(fig.mask(lambda d: d.polygon([(g.cx - g.a * 0.3, g.top - g.b * 0.1), (g.cx + g.a * 0.35,
                                                                                       g.top - g.b * 0.65),
                                                (g.cx + g.a * 0.4, g.top)], fill=255)), 10)
    opening = fig.mask(lambda d: d.ellipse((g.cx - g.a * 0.72, g.cy - g.b * 0.5, g.cx + g.a * 0.72,
                                            g.cy + g.b * 0.55), fill=255))
    m = P.subtract(P.union(outer, tip), opening)
    fig.round_part(m, color, mix(color, WHITE, 0.3), mix(color, INK, 0.5), inner_line=14, highlight=False)


def band(fig, g, pal, color=(70, 70, 96), knot=True, tails=True, y=0.62):
    yy = g.top + g.b * y
    m = P.intersect(fig.mask(lambda d: d.rectangle((0, yy - g.b * 0.1, fig.size[0], yy + g.b * 0.1), fill=255)),
                    P.grow(fig.body_mask, 4))
    fig.round_part(m, color, mix(color, WHITE, 0.35), mix(color, INK, 0.4), highlight=False,
                   silhouette=False)
    if tails:
        x = g.right - g.a * 0.05
        tl = fig.mask(lambda d: [P.thick_curve(d, [(x, yy), (x + g.a * 0.35, yy - g.b * 0.05 + k * 30),
                                                   (x + g.a * 0.55, yy + 40 + k * 50)], g.a * 0.1)
                                 for k in (0, 1)])
        fig.round_part(tl, color, mix(color, WHITE, 0.35), mix(color, INK, 0.4), inner_line=10,
                       highlight=False)
    if knot:
        plate = fig.mask(lambda d: d.rounded_rectangle((g.cx - g.a * 0.18, yy - g.b * 0.08, g.cx + g.a * 0.18,
                                                        yy + g.b * 0.08), radius=10, fill=255))
        fig.solid(plate, SILVER, inner_line=6, line=(90, 90, 120), silhouette=False)


def antenna(fig, g, pal, color=None):
    color = color or pal["accent"]
    x0, tip = g.cx - g.a * 0.2, (g.cx - g.a * 0.42, g.top - g.b * 0.38)
    m = fig.mask(lambda d: P.thick_curve(d, [(x0, g.top + 20), (x0 - 10, g.top - g.b * 0.2), tip], g.a * 0.05))
    fig.solid(m, pal["line"])
    r = g.a * 0.11
    fig.round_part(P.ellipse_mask(fig.size, (tip[0] - r, tip[1] - r, tip[0] + r, tip[1] + r)), color,
                   WHITE, mix(color, INK, 0.3), inner_line=8)


def freckles(fig, g, color):
    m = P.new_mask(fig.size)
    d = ImageDraw.Draw(m)
    for side in (-1, 1):
        for dx, dy in ((-0.07, 0.0), (0.07, 0.02), (0.0, 0.09)):
            x, y = g.cx + side * g.a * (0.62 + dx), g.cy + g.b * (0.2 + dy)
            r = g.a * 0.025
            d.ellipse((x - r, y - r, x + r, y + r), fill=255)
    fig.layers.append(P.fill(m, color, 200))


def nightcap(fig, g, pal, color=(150, 170, 240)):
    base_y = g.top + g.b * 0.28
    pts = [(g.cx - g.a * 0.8, base_y), (g.cx - g.a * 0.2, g.top - g.b * 0.45), (g.cx + g.a * 0.55, g.top - g.b * 0.35),
           (g.cx + g.a * 1.0, g.top + g.b * 0.35), (g.cx + g.a * 0.75, base_y)]
    m = P.grow(P.shrink(fig.mask(lambda d: d.polygon(pts, fill=255)), 22), 22)
    fig.round_part(m, color, mix(color, WHITE, 0.4), mix(color, INK, 0.3), inner_line=14, highlight=False)
    brim = fig.mask(lambda d: d.rounded_rectangle((g.cx - g.a * 0.88, base_y - g.b * 0.1, g.cx + g.a * 0.85,
                                                   base_y + g.b * 0.12), radius=30, fill=255))
    fig.round_part(brim, WHITE, WHITE, (210, 214, 236), inner_line=12, highlight=False)
    r = g.a * 0.15
    px, py = g.cx + g.a * 1.0, g.top + g.b * 0.4
    fig.round_part(P.ellipse_mask(fig.size, (px - r, py - r, px + r, py + r)), WHITE, WHITE, (210, 214, 236),
                   inner_line=12, highlight=False)


def headband(fig, g, pal, color=(240, 70, 80)):
    band(fig, g, pal, color=color, knot=False, tails=True, y=0.28)


def top_hat(fig, g, pal, color=(70, 60, 90), ribbon=(240, 90, 110)):
    by = g.top + g.b * 0.12
    brim = fig.mask(lambda d: d.ellipse((g.cx - g.a * 0.65, by - g.b * 0.1, g.cx + g.a * 0.65, by + g.b * 0.1),
                                        fill=255))
    crown = fig.mask(lambda d: d.rounded_rectangle((g.cx - g.a * 0.42, g.top - g.b * 0.7, g.cx + g.a * 0.42, by),
                                                   radius=24, fill=255))
    m = P.union(brim, crown).rotate(-8, resample=Image.BICUBIC, center=(g.cx, by))
    fig.round_part(m, color, mix(color, WHITE, 0.3), mix(color, INK, 0.4), inner_line=14, highlight=False)
    rb = P.intersect(m, fig.mask(lambda d: d.rectangle((0, by - g.b * 0.32, fig.size[0], by - g.b * 0.14),
                                                       fill=255)))
    fig.solid(rb, ribbon, silhouette=False)


def mushroom_cap(fig, g, pal, color=(230, 80, 80), spots=WHITE):
    top = g.top - g.b * 0.45
    m = fig.mask(lambda d: d.chord((g.cx - g.a * 1.12, top, g.cx + g.a * 1.12, g.top + g.b * 0.75), 180, 360,
                                   fill=255))
    m = P.grow(P.shrink(m, 20), 20)
    fig.round_part(m, color, mix(color, WHITE, 0.4), mix(color, INK, 0.35), inner_line=14)
    sm = P.new_mask(fig.size)
    d = ImageDraw.Draw(sm)
    for (fx, fy, fr) in [(-0.55, 0.15, 0.16), (0.1, -0.15, 0.2), (0.62, 0.2, 0.13), (-0.15, 0.32, 0.1)]:
        x, y, r = g.cx + fx * g.a, g.top + fy * g.b, fr * g.a
        d.ellipse((x - r, y - r * 0.8, x + r, y + r * 0.8), fill=255)
    fig.solid(P.intersect(sm, P.shrink(m, 12)), spots, silhouette=False)


def acorn_cap(fig, g, pal, color=(170, 112, 64)):
    top = g.top - g.b * 0.2
    m = fig.mask(lambda d: d.chord((g.cx - g.a * 1.0, top, g.cx + g.a * 1.0, g.top + g.b * 0.7), 180, 360,
                                   fill=255))
    stem = fig.mask(lambda d: P.capsule(d, (g.cx, top + 20), (g.cx + g.a * 0.1, top - g.b * 0.2), g.a * 0.1))
    m = P.union(P.grow(P.shrink(m, 14), 14), stem)
    fig.round_part(m, color, mix(color, WHITE, 0.35), mix(color, INK, 0.4), inner_line=14, highlight=False)
    hatch = fig.mask(lambda d: [d.line([(g.cx + k * 60 - 200, top), (g.cx + k * 60, g.top + g.b * 0.3)],
                                       fill=255, width=8) for k in range(-4, 9)])
    fig.solid(P.intersect(hatch, P.shrink(m, 16)), mix(color, INK, 0.3), silhouette=False)


def bamboo_hat(fig, g, pal, color=(150, 200, 110)):
    layers = []
    for k in range(3):
        y = g.top + g.b * 0.15 - k * g.b * 0.28
        w = g.a * (0.85 - k * 0.25)
        layers.append(fig.mask(lambda d, y=y, w=w: d.polygon([(g.cx - w, y + g.b * 0.15), (g.cx, y - g.b * 0.3),
                                                              (g.cx + w, y + g.b * 0.15)], fill=255)))
    m = P.grow(P.shrink(P.union(*layers), 10), 10)
    fig.round_part(m, color, mix(color, WHITE, 0.45), mix(color, INK, 0.35), inner_line=14, highlight=False)


def hair(fig, g, color):
    """A soft fringe over the top of the head."""
    top = P.intersect(fig.body_mask, fig.mask(lambda d: d.rectangle((0, 0, fig.size[0], g.top + g.b * 0.3),
                                                                    fill=255)))
    waves = P.new_mask(fig.size)
    d = ImageDraw.Draw(waves)
    for i in range(4):
        x = g.cx - g.a * 0.66 + i * g.a * 0.44
        d.ellipse((x - g.a * 0.26, g.top + g.b * 0.12, x + g.a * 0.26, g.top + g.b * 0.5), fill=255)
    m = P.intersect(P.union(top, waves), P.grow(fig.body_mask, 2))
    fig.round_part(m, color, mix(color, WHITE, 0.5), mix(color, INK, 0.35), inner_line=8, silhouette=False,
                   highlight=False)


def bun(fig, g, pal, color=(196, 196, 214)):
    r = g.a * 0.32
    cx, cy = g.cx, g.top + g.b * 0.02
    fig.round_part(P.ellipse_mask(fig.size, (cx - r, cy - r, cx + r, cy + r)), color, mix(color, WHITE, 0.45),
                   mix(color, INK, 0.3), inner_line=12, gloss=0.3)
    pin = fig.mask(lambda d: P.capsule(d, (cx - r * 1.4, cy - r * 0.2), (cx + r * 1.3, cy + r * 0.35), 14))
    fig.solid(pin, (200, 90, 80), inner_line=6, silhouette=True)


def glasses(fig, g, pal, color=(200, 140, 60)):
    ey = g.cy - g.b * 0.02
    ring = P.new_mask(fig.size)
    d = ImageDraw.Draw(ring)
    for side in (-1, 1):
        x = g.cx + side * g.a * 0.38
        r = g.a * 0.23
        d.ellipse((x - r, ey - r, x + r, ey + r), outline=255, width=int(g.a * 0.05))
    d.line([(g.cx - g.a * 0.16, ey), (g.cx + g.a * 0.16, ey)], fill=255, width=int(g.a * 0.05))
    fig.solid(ring, color, silhouette=False)


def monocle(fig, g, pal, color=GOLD):
    ey = g.cy - g.b * 0.02
    x, r = g.cx + g.a * 0.38, g.a * 0.25
    ring = P.subtract(P.ellipse_mask(fig.size, (x - r, ey - r, x + r, ey + r)),
                      P.ellipse_mask(fig.size, (x - r * 0.78, ey - r * 0.78, x + r * 0.78, ey + r * 0.78)))
    glass = P.ellipse_mask(fig.size, (x - r * 0.78, ey - r * 0.78, x + r * 0.78, ey + r * 0.78))
    fig.solid(glass, (220, 240, 255), silhouette=False)
    fig.layers[-1] = P.fill(glass, (220, 240, 255), 70)
    chain = fig.mask(lambda d: P.thick_curve(d, [(x + r * 0.6, ey + r * 0.8), (x + r * 0.9, ey + r * 2.2),
                                                 (x + r * 0.2, ey + r * 2.8)], 8))
    fig.solid(P.union(ring, chain), color, silhouette=False)


def whiskers(fig, g, color=INK):
    y = g.cy + g.b * 0.12
    m = fig.mask(lambda d: [d.line([(g.cx + side * g.a * 0.55, y + k * 20), (g.cx + side * g.a * 0.95,
                                                                             y + k * 34)],
                                   fill=255, width=7) for side in (-1, 1) for k in (-1, 1)])
    fig.solid(m, color, silhouette=False)


def beak(fig, g, color=(255, 190, 70)):
    y = g.cy + g.b * 0.14
    pts = [(g.cx - g.a * 0.13, y - 8), (g.cx + g.a * 0.13, y - 8), (g.cx, y + g.a * 0.17)]
    m = P.grow(fig.mask(lambda d: d.polygon(pts, fill=255)), 6)
    fig.round_part(m, color, mix(color, WHITE, 0.5), mix(color, (200, 100, 30), 0.5), inner_line=8,
                   silhouette=False, highlight=False)


def crest(fig, g, pal, color=None):
    color = color or pal["accent"]
    parts = []
    for k, ang in enumerate((-25, 0, 25)):
        a = math.radians(ang - 90)
        x0, y0 = g.cx, g.top + g.b * 0.1
        x1, y1 = x0 + math.cos(a) * g.b * 0.55, y0 + math.sin(a) * g.b * 0.55
        parts.append(fig.mask(lambda d, x1=x1, y1=y1: P.capsule(d, (x0, y0), (x1, y1), g.a * 0.12)))
    fig.round_part(P.union(*parts), color, mix(color, WHITE, 0.5), mix(color, INK, 0.3), inner_line=12,
                   highlight=False)


def candle_top(fig, g, pal):
    x, y = g.cx, g.top + g.b * 0.02
    wick = fig.mask(lambda d: d.line([(x, y + 10), (x, y - g.b * 0.12)], fill=255, width=10))
    fig.solid(wick, INK)
    flame_tuft(fig, x, y - g.b * 0.1, g.a * 0.3, pal, color=(255, 190, 70))


def bubbles(fig, g, pal, rng, count=4):
    for _ in range(count):
        x = g.cx + rng.uniform(-1.15, 1.15) * g.a
        y = g.top + rng.uniform(-0.35, 0.2) * g.b
        r = g.a * rng.uniform(0.07, 0.13)
        m = P.ellipse_mask(fig.size, (x - r, y - r, x + r, y + r))
        ring = P.subtract(m, P.shrink(m, 7))
        fig.over.append(P.fill(m, pal["accent"], 80))
        fig.over.append(P.fill(ring, mix(pal["accent"], WHITE, 0.5), 230))


def antennae(fig, g, pal, color=None, bulb=None):
    color = color or pal["line"]
    bulb = bulb or pal["accent"]
    for side in (-1, 1):
        x0 = g.cx + side * g.a * 0.25
        tip = (g.cx + side * g.a * 0.55, g.top - g.b * 0.45)
        m = fig.mask(lambda d: P.thick_curve(d, [(x0, g.top + 20), (x0 + side * 10, g.top - g.b * 0.3), tip],
                                             g.a * 0.05))
        fig.solid(m, color)
        r = g.a * 0.1
        fig.round_part(P.ellipse_mask(fig.size, (tip[0] - r, tip[1] - r, tip[0] + r, tip[1] + r)), bulb,
                       WHITE, mix(bulb, INK, 0.3), inner_line=8)


def icicles(fig, g, pal, color=(200, 240, 255), count=5, top=True):
    polys = []
    for i in range(count):
        x = g.cx + (i - (count - 1) / 2) * g.a * 0.36
        h = g.b * (0.5 if i == count // 2 else 0.32 + 0.08 * (i % 2))
        y = g.top + g.b * 0.12 + abs(i - (count - 1) / 2) * g.b * 0.08
        polys.append([(x - g.a * 0.13, y), (x, y - h), (x + g.a * 0.13, y)])
    m = P.grow(fig.mask(lambda d: [d.polygon(p, fill=255) for p in polys]), 6)
    fig.round_part(m, color, WHITE, mix(color, (60, 120, 200), 0.5), inner_line=10, line=(60, 100, 170),
                   highlight=False)


def branches(fig, g, pal, wood=(150, 100, 70), leaf=(96, 170, 80)):
    pts_l = [(g.cx - g.a * 0.3, g.top + 30), (g.cx - g.a * 0.5, g.top - g.b * 0.35), (g.cx - g.a * 0.9,
                                                                                      g.top - g.b * 0.55)]
    pts_r = [(g.cx + g.a * 0.25, g.top + 30), (g.cx + g.a * 0.45, g.top - g.b * 0.5), (g.cx + g.a * 0.8,
                                                                                       g.top - g.b * 0.7)]
    leaves = []
    for (x, y, r) in [(-0.95, -0.62, 0.3), (0.85, -0.78, 0.32), (-0.05, -0.6, 0.36), (-0.5, -0.85, 0.24),
                      (0.4, -1.0, 0.26)]:
        cx, cy, rr = g.cx + x * g.a, g.top + y * g.b, r * g.a
        leaves.append(P.ellipse_mask(fig.size, (cx - rr, cy - rr * 0.85, cx + rr, cy + rr * 0.85)))
    lm = P.union(*leaves)
    fig.round_part(lm, leaf, mix(leaf, WHITE, 0.4), mix(leaf, INK, 0.4))
    bm = fig.mask(lambda d: [P.thick_curve(d, p, g.a * 0.12) for p in (pts_l, pts_r)])
    fig.round_part(bm, wood, mix(wood, WHITE, 0.3), mix(wood, INK, 0.4), inner_line=10, highlight=False)


def crown(fig, g, size=1.0, color=GOLD, gem=(240, 80, 110), tilt=0.0, y=None, x=None, points=5):
    cx = g.cx + (x if x is not None else 0.0) * g.a
    base = (g.top + g.b * 0.12) if y is None else y
    w, h = g.a * 0.5 * size, g.a * 0.5 * size
    pts = [(cx - w, base)]
    for i in range(points):
        t = i / (points - 1)
        px = cx - w + 2 * w * t
        pts.append((px, base - h * (1.15 if i % 2 == 0 else 0.55)))
        if i < points - 1:
            pts.append((px + w / (points - 1), base - h * 0.45))
    pts.append((cx + w, base))
    m = fig.mask(lambda d: d.polygon(pts, fill=255))
    m = P.union(m, fig.mask(lambda d: d.rounded_rectangle((cx - w * 1.05, base - h * 0.3, cx + w * 1.05,
                                                           base + h * 0.18), radius=12, fill=255)))
    m = P.grow(P.shrink(m, 6), 6)
    if tilt:
        m = m.rotate(tilt, resample=Image.BICUBIC, center=(cx, base))
    fig.round_part(m, color, mix(color, WHITE, 0.6), GOLD_DARK, inner_line=12, line=(150, 90, 30))
    gm = P.new_mask(fig.size)
    d = ImageDraw.Draw(gm)
    for i in range(3):
        gx = cx + (i - 1) * w * 0.62
        r = h * (0.14 if i != 1 else 0.19)
        d.ellipse((gx - r, base - h * 0.06 - r, gx + r, base - h * 0.06 + r), fill=255)
    if tilt:
        gm = gm.rotate(tilt, resample=Image.BICUBIC, center=(cx, base))
    fig.round_part(gm, gem, mix(gem, WHITE, 0.6), mix(gem, INK, 0.3), silhouette=False, gloss=0.9)


def tiara(fig, g, color=GOLD, gem=(120, 200, 255)):
    base = g.top + g.b * 0.14
    w = g.a * 0.42
    arc = fig.mask(lambda d: P.thick_curve(d, [(g.cx - w, base + 8), (g.cx, base - g.b * 0.12),
                                               (g.cx + w, base + 8)], g.a * 0.07))
    peak = P.grow(fig.mask(lambda d: d.polygon([(g.cx - g.a * 0.13, base - g.b * 0.04), (g.cx, base - g.b * 0.38),
                                                (g.cx + g.a * 0.13, base - g.b * 0.04)], fill=255)), 6)
    m = P.union(arc, peak)
    fig.round_part(m, color, mix(color, WHITE, 0.6), GOLD_DARK, inner_line=10, line=(150, 90, 30),
                   highlight=False)
    r = g.a * 0.08
    gy = base - g.b * 0.13
    fig.round_part(P.ellipse_mask(fig.size, (g.cx - r, gy - r, g.cx + r, gy + r)), gem, WHITE, mix(gem, INK, 0.3),
                   silhouette=False, gloss=0.9)


def ribbon(fig, g, color=(255, 120, 160), x=0.62, y=0.12):
    cx, cy = g.cx + g.a * x, g.top + g.b * y
    s = g.a * 0.2
    loops = fig.mask(lambda d: [d.polygon([(cx, cy), (cx + k * s * 1.3, cy - s * 0.8), (cx + k * s * 1.3,
                                                                                         cy + s * 0.8)],
                                          fill=255) for k in (-1, 1)])
    loops = P.grow(P.shrink(loops, 8), 8)
    knot = P.ellipse_mask(fig.size, (cx - s * 0.35, cy - s * 0.35, cx + s * 0.35, cy + s * 0.35))
    fig.round_part(P.union(loops, knot), color, mix(color, WHITE, 0.5), mix(color, INK, 0.3), inner_line=10,
                   line=mix(color, INK, 0.55), highlight=False)
    fig.round_part(knot, mix(color, WHITE, 0.2), WHITE, color, silhouette=False, highlight=False)


def flower(fig, g, color=(255, 170, 200), x=-0.6, y=0.15, size=1.0):
    cx, cy = g.cx + g.a * x, g.top + g.b * y
    r = g.a * 0.1 * size
    parts = [P.ellipse_mask(fig.size, (cx + math.cos(a) * r * 1.1 - r, cy + math.sin(a) * r * 1.1 - r,
                                       cx + math.cos(a) * r * 1.1 + r, cy + math.sin(a) * r * 1.1 + r))
             for a in [2 * math.pi * i / 5 for i in range(5)]]
    fig.round_part(P.union(*parts), color, mix(color, WHITE, 0.5), mix(color, INK, 0.25), inner_line=8,
                   line=mix(color, INK, 0.5), highlight=False)
    fig.solid(P.ellipse_mask(fig.size, (cx - r * 0.6, cy - r * 0.6, cx + r * 0.6, cy + r * 0.6)),
              (255, 220, 90), silhouette=False)


def sparkle(fig, x, y, r, color=(255, 246, 170), line=(200, 140, 40)):
    m = P.rounded_star(fig.size, x, y, r, r * 0.3, n=4, start=-90, round_px=r * 0.08)
    layer = P.blank(fig.size)
    P.paste(layer, P.outline_layer(m, max(6, r * 0.16), line))
    P.paste(layer, P.fill(m, color))
    fig.over.append(layer)


# --- body markings ------------------------------------------------------------------------------

def belly(fig, g, color=None):
    color = color or CREAM
    m = P.ellipse_mask(fig.size, (g.cx - g.a * 0.55, g.cy + g.b * 0.12, g.cx + g.a * 0.55, g.bottom + g.b * 0.2))
    fig.solid(P.intersect(m, P.shrink(fig.body_mask, 10)), color, silhouette=False)
    fig.layers[-1] = P.fill(P.intersect(m, P.shrink(fig.body_mask, 10)), color, 190)


def spots(fig, g, color, rng, count=5):
    m = P.new_mask(fig.size)
    d = ImageDraw.Draw(m)
    for _ in range(count):
        x = g.cx + rng.uniform(-0.85, 0.85) * g.a
        y = g.cy + rng.uniform(0.2, 0.9) * g.b
        r = g.a * rng.uniform(0.07, 0.13)
        d.ellipse((x - r, y - r * 0.8, x + r, y + r * 0.8), fill=255)
    fig.solid(P.intersect(m, P.shrink(fig.body_mask, 16)), color, silhouette=False)


def stripes(fig, g, color, count=3, slant=0.0, alpha=200):
    m = P.new_mask(fig.size)
    d = ImageDraw.Draw(m)
    for k in range(count):
        y = g.top + g.b * (0.5 + k * 1.4 / count)
        d.polygon([(g.left - 50, y + slant * 50), (g.right + 50, y - slant * 50),
                   (g.right + 50, y - slant * 50 + g.b * 0.12), (g.left - 50, y + slant * 50 + g.b * 0.12)],
                  fill=255)
    fig.layers.append(P.fill(P.intersect(m, P.shrink(fig.body_mask, 10)), color, alpha))


def cracks(fig, g, color, rng):
    m = P.new_mask(fig.size)
    d = ImageDraw.Draw(m)
    for _ in range(3):
        x, y = g.cx + rng.uniform(-0.7, 0.7) * g.a, g.cy + rng.uniform(-0.1, 0.7) * g.b
        pts = [(x, y)]
        for _ in range(3):
            x += rng.uniform(-0.22, 0.22) * g.a
            y += rng.uniform(0.05, 0.2) * g.b
            pts.append((x, y))
        d.line(pts, fill=255, width=int(g.a * 0.04), joint="curve")
    fig.layers.append(P.fill(P.intersect(m, P.shrink(fig.body_mask, 14)), color, 230))


def belly_mark(fig, g, kind, color):
    x, y = g.cx, g.cy + g.b * 0.5
    s = g.a * 0.16
    if kind == "heart":
        m = fig.mask(lambda d: (d.ellipse((x - s, y - s * 0.8, x, y + s * 0.2), fill=255),
                                d.ellipse((x, y - s * 0.8, x + s, y + s * 0.2), fill=255),
                                d.polygon([(x - s * 0.97, y - s * 0.15), (x + s * 0.97, y - s * 0.15), (x, y + s)],
                                          fill=255)))
    elif kind == "star":
        m = P.rounded_star(fig.size, x, y, s * 1.1, s * 0.5)
    else:
        m = P.ellipse_mask(fig.size, (x - s * 0.7, y - s * 0.7, x + s * 0.7, y + s * 0.7))
    fig.solid(m, color, inner_line=7, line=mix(color, INK, 0.5), silhouette=False)
