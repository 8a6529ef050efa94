"""Small drawing toolkit on top of Pillow: masks, soft outlines, shading, supersampling.

Everything is drawn at SS times the final size and shrunk at the end, which gives smooth edges
without Pillow's own (missing) antialiasing of polygons and ellipses.
"""
import math

from PIL import Image, ImageChops, ImageDraw, ImageFilter

from .palette import mix

SS = 4


def clamp(v, lo=0, hi=255):
    return lo if v < lo else hi if v > hi else v


def rgba(color, alpha=255):
    return tuple(color[:3]) + (alpha,)


def blank(size):
    return Image.new("RGBA", size, (0, 0, 0, 0))


def new_mask(size):
    return Image.new("L", size, 0)


def shape(size, fn):
    """A mask drawn by fn(draw) in fill 255."""
    m = new_mask(size)
    fn(ImageDraw.Draw(m))
    return m


def ellipse_mask(size, box):
    return shape(size, lambda d: d.ellipse(box, fill=255))


def union(*masks):
    out = masks[0]
    for m in masks[1:]:
        out = ImageChops.lighter(out, m)
    return out


def subtract(a, b):
    return ImageChops.subtract(a, b)


def intersect(a, b):
    return ImageChops.multiply(a, b)


def scale_alpha(m, factor):
    return m.point(lambda v: int(v * factor))


def grow(m, radius):
    """Rounded dilation of a mask by about radius pixels (blur, then a soft threshold)."""
    if radius <= 0:
        return m
    blurred = m.filter(ImageFilter.GaussianBlur(radius / 2.0))
    return blurred.point(lambda v: clamp((v - 3) * 28))


def shrink(m, radius):
    inv = ImageChops.invert(m)
    return ImageChops.invert(grow(inv, radius))


def soften(m, radius):
    return m.filter(ImageFilter.GaussianBlur(radius))


def _offset_l(m, dx, dy):
    out = new_mask(m.size)
    out.paste(m, (int(dx), int(dy)))
    return out


def fill(m, color, alpha=255):
    """A layer of one colour whose alpha is the mask."""
    layer = Image.new("RGBA", m.size, rgba(color, 0))
    layer.putalpha(m if alpha >= 255 else scale_alpha(m, alpha / 255.0))
    return layer


def gradient_fill(m, top, bottom, box=None):
    """Vertical gradient from top to bottom colour inside the mask's box."""
    box = box or m.getbbox() or (0, 0, m.size[0], m.size[1])
    x0, y0, x1, y1 = [int(v) for v in box]
    h = max(1, y1 - y0)
    ramp = Image.linear_gradient("L").resize((1, h))
    col = Image.new("L", (1, m.size[1]), 0)
    col.paste(Image.new("L", (1, max(0, y0)), 0), (0, 0))
    col.paste(ramp, (0, y0))
    col.paste(Image.new("L", (1, max(0, m.size[1] - y1)), 255), (0, y1))
    t = col.resize(m.size)
    a = Image.new("RGBA", m.size, rgba(top))
    b = Image.new("RGBA", m.size, rgba(bottom))
    layer = Image.composite(b, a, t)
    layer.putalpha(m)
    return layer


def radial_fill(size, center, radius, inner, outer, falloff=1.0):
    """An RGBA disc fading from inner (centre) to outer colour (edge, alpha may differ)."""
    w, h = size
    # Pillow's gradient reaches 255 in the corners; stretch it so 255 is the edge's middle.
    g = Image.radial_gradient("L").point(lambda v: clamp(int(255 * min(1.0, v * 1.4143 / 255.0) ** falloff)))
    g = g.resize((int(radius * 2), int(radius * 2)))
    t = Image.new("L", size, 255)
    t.paste(g, (int(center[0] - g.size[0] / 2), int(center[1] - g.size[1] / 2)))
    a = Image.new("RGBA", size, tuple(inner))
    b = Image.new("RGBA", size, tuple(outer))
    return Image.composite(b, a, t)


def paste(dst, layer):
    dst.alpha_composite(layer)
    return dst


def shaded(m, base, light, dark, shade_dir=(1, 1), depth=0.09, highlight=True, gloss=0.55):
    """A soft, round-looking fill: gradient, a crescent of shadow and a gloss spot."""
    box = m.getbbox()
    if not box:
        return blank(m.size)
    x0, y0, x1, y1 = box
    w, h = x1 - x0, y1 - y0
    layer = gradient_fill(m, light, mix(base, dark, 0.35), box)
    d = max(w, h) * depth
    inner = _offset_l(m, -d * shade_dir[0], -d * shade_dir[1])
    crescent = soften(subtract(m, inner), d * 0.45)
    paste(layer, fill(intersect(crescent, m), dark, 150))
    if highlight:
        hx, hy = x0 + w * 0.3, y0 + h * 0.22
        spot = ellipse_mask(m.size, (hx - w * 0.16, hy - h * 0.09, hx + w * 0.16, hy + h * 0.09))
        spot = intersect(soften(spot, max(2, w * 0.03)), shrink(m, max(2, w * 0.04)))
        paste(layer, fill(spot, (255, 255, 255), int(255 * gloss)))
    return layer


def outline_layer(m, width, color, alpha=255):
    return fill(grow(m, width), color, alpha)


def downsample(img, size):
    """Shrink with premultiplied alpha so transparent edges keep no dark fringe."""
    return img.convert("RGBa").resize(size, Image.LANCZOS).convert("RGBA")


def polygon_points(cx, cy, r, n, start=-90.0, inner=None):
    """Points of a regular polygon, or a star when inner radius is given."""
    pts = []
    steps = n * 2 if inner else n
    for i in range(steps):
        a = math.radians(start + i * 360.0 / steps)
        rr = inner if (inner and i % 2) else r
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return pts


def rounded_star(size, cx, cy, r, inner, n=5, start=-90.0, round_px=None):
    m = shape(size, lambda d: d.polygon(polygon_points(cx, cy, r, n, start, inner), fill=255))
    rp = round_px if round_px is not None else r * 0.12
    return grow(shrink(m, rp), rp)


def capsule(draw, p0, p1, width, fill=255):
    """A thick line with round ends."""
    draw.line([p0, p1], fill=fill, width=int(width))
    r = width / 2.0
    for (x, y) in (p0, p1):
        draw.ellipse((x - r, y - r, x + r, y + r), fill=fill)


def bezier(points, steps=40):
    """Points along a Bezier curve of any degree."""
    out = []
    n = len(points) - 1
    for s in range(steps + 1):
        t = s / steps
        x = y = 0.0
        for i, (px, py) in enumerate(points):
            c = math.comb(n, i) * (t ** i) * ((1 - t) ** (n - i))
            x += c * px
            y += c * py
        out.append((x, y))
    return out


def thick_curve(draw, points, width, fill=255, steps=40):
    pts = bezier(points, steps)
    for a, b in zip(pts, pts[1:]):
        capsule(draw, a, b, width, fill)
