"""A character picture under construction: ordered parts, a silhouette, one soft outline."""
import math

from PIL import ImageDraw

from . import paint as P

CANVAS = 256 * P.SS


class Geometry:
    """Where the body sits; every feature is placed relative to it."""

    def __init__(self, cx, cy, a, b):
        self.cx, self.cy, self.a, self.b = cx, cy, a, b

    @property
    def top(self):
        return self.cy - self.b

    @property
    def bottom(self):
        return self.cy + self.b

    @property
    def left(self):
        return self.cx - self.a

    @property
    def right(self):
        return self.cx + self.a


class Figure:
    def __init__(self, pal, line_width=22, size=CANVAS):
        self.size = (size, size)
        self.pal = pal
        self.line_width = line_width
        self.under = []        # glows and shadows, not part of the outlined shape
        self.layers = []       # outlined parts, back to front
        self.over = []         # loose bits drawn last (sparkles)
        self.silhouette = P.new_mask(self.size)

    def mask(self, fn):
        return P.shape(self.size, fn)

    def part(self, mask, layer, inner_line=0, line=None, silhouette=True):
        """Adds a part; inner_line draws its own outline so it reads over what is behind."""
        if inner_line:
            self.layers.append(P.outline_layer(mask, inner_line, line or self.pal["line"]))
        self.layers.append(layer)
        if silhouette:
            self.silhouette = P.union(self.silhouette, mask)

    def solid(self, mask, color, inner_line=0, line=None, silhouette=True):
        self.part(mask, P.fill(mask, color), inner_line, line, silhouette)

    def round_part(self, mask, base, light, dark, inner_line=0, line=None, silhouette=True,
                   gloss=0.55, depth=0.09, highlight=True):
        self.part(mask, P.shaded(mask, base, light, dark, depth=depth, highlight=highlight,
                                 gloss=gloss), inner_line, line, silhouette)

    def paint(self, fn, silhouette=False):
        """Free drawing on a fresh layer (faces, markings): fn(draw) on an RGBA layer."""
        layer = P.blank(self.size)
        fn(ImageDraw.Draw(layer))
        self.layers.append(layer)
        if silhouette:
            self.silhouette = P.union(self.silhouette, layer.getchannel("A"))

    def render(self, out_size=256, glow=None):
        img = P.blank(self.size)
        for layer in self.under:
            P.paste(img, layer)
        if glow:
            halo = P.soften(P.grow(self.silhouette, self.line_width * 2.2), self.line_width * 0.8)
            P.paste(img, P.fill(halo, glow, 230))
        P.paste(img, P.outline_layer(self.silhouette, self.line_width, self.pal["line"]))
        for layer in self.layers:
            P.paste(img, layer)
        for layer in self.over:
            P.paste(img, layer)
        return P.downsample(img, (out_size, out_size))


def blob_points(cx, cy, a, b, n_top=2.0, n_bot=2.8, taper=0.0, steps=200, wobble=None):
    """A soft superellipse: rounder on top, flatter at the bottom, optionally narrower on top."""
    pts = []
    for i in range(steps):
        t = 2 * math.pi * i / steps
        c, s = math.cos(t), math.sin(t)
        n = n_top if s < 0 else n_bot
        x = a * math.copysign(abs(c) ** (2.0 / n), c)
        y = b * math.copysign(abs(s) ** (2.0 / n), s)
        if s < 0:
            x *= 1 - taper * (-s)
        if wobble:
            k, amp, phase = wobble
            r = 1 + amp * math.sin(k * t + phase)
            x, y = x * r, y * r
        pts.append((cx + x, cy + y))
    return pts


def spikes(cx, cy, rx, ry, count, length, a0=180.0, a1=360.0, width=0.5, jitter=None):
    """Triangles standing out of an ellipse between two angles (degrees, 270 = straight up)."""
    polys = []
    for i in range(count):
        t = a0 + (a1 - a0) * (i + 0.5) / count
        if jitter:
            t += jitter.uniform(-4, 4)
        half = (a1 - a0) / count * width
        pts = []
        for dt, r in ((-half, 0.92), (0, 1.0 + length), (half, 0.92)):
            ang = math.radians(t + dt)
            pts.append((cx + rx * r * math.cos(ang), cy + ry * r * math.sin(ang)))
        polys.append(pts)
    return polys
