"""A supersampled drawing surface for pictures that are not characters (icons, panels, effects)."""
from PIL import ImageDraw

from . import paint as P
from .palette import INK, WHITE, mix


class Canvas:
    """Draw in final-size coordinates; everything is stored SS times larger and shrunk on finish."""

    def __init__(self, w, h, k=P.SS):
        self.w, self.h = w, h
        self.k = k
        self.size = (w * self.k, h * self.k)
        self.img = P.blank(self.size)

    # coordinates -------------------------------------------------------------------------
    def s(self, v):
        return v * self.k

    def box(self, b):
        return tuple(v * self.k for v in b)

    def pts(self, pts):
        return [(x * self.k, y * self.k) for x, y in pts]

    # masks -------------------------------------------------------------------------------
    def mask(self, fn):
        """fn(draw, k) draws in fill 255; k converts final pixels to canvas pixels."""
        return P.shape(self.size, lambda d: fn(d, self.k))

    def ellipse(self, b):
        return P.ellipse_mask(self.size, self.box(b))

    def circle(self, cx, cy, r):
        return self.ellipse((cx - r, cy - r, cx + r, cy + r))

    def rrect(self, b, r):
        return self.mask(lambda d, k: d.rounded_rectangle(self.box(b), radius=r * k, fill=255))

    def poly(self, pts):
        return self.mask(lambda d, k: d.polygon(self.pts(pts), fill=255))

    def star(self, cx, cy, r, inner, n=5, start=-90.0, round_px=None):
        rp = None if round_px is None else round_px * self.k
        return P.rounded_star(self.size, cx * self.k, cy * self.k, r * self.k, inner * self.k, n, start, rp)

    def grow(self, m, r):
        return P.grow(m, r * self.k)

    def shrink(self, m, r):
        return P.shrink(m, r * self.k)

    def soften(self, m, r):
        return P.soften(m, r * self.k)

    def offset(self, m, dx, dy):
        return P._offset_l(m, dx * self.k, dy * self.k)

    # painting ----------------------------------------------------------------------------
    def put(self, layer):
        P.paste(self.img, layer)

    def fill(self, m, color, alpha=255):
        self.put(P.fill(m, color, alpha))

    def gradient(self, m, top, bottom, box=None):
        self.put(P.gradient_fill(m, top, bottom, None if box is None else self.box(box)))

    def round(self, m, base, line=None, width=0, gloss=0.55, depth=0.09, highlight=True, light=None,
              dark=None):
        if width:
            self.put(P.outline_layer(m, width * self.k, line or mix(base, INK, 0.55)))
        self.put(P.shaded(m, base, light or mix(base, WHITE, 0.5), dark or mix(base, INK, 0.35),
                          gloss=gloss, depth=depth, highlight=highlight))

    def outline(self, m, width, color, alpha=255):
        self.put(P.outline_layer(m, width * self.k, color, alpha))

    def shadow(self, m, dy=4, blur=4, alpha=70, color=(70, 40, 60)):
        self.put(P.fill(P.soften(self.offset(m, 0, dy), blur * self.k), color, alpha))

    def paste_image(self, img, x, y):
        """Pastes a finished (final-size) picture, scaled up to canvas size, at final coords."""
        big = img.resize((img.width * self.k, img.height * self.k), resample=3)
        layer = P.blank(self.size)
        layer.alpha_composite(big, (int(x * self.k), int(y * self.k)))
        self.put(layer)

    def draw(self):
        return ImageDraw.Draw(self.img)

    def finish(self):
        return P.downsample(self.img, (self.w, self.h))
