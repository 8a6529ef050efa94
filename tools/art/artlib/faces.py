"""Eyes, mouths and cheeks: friendly ones for the player's characters, grumpy ones for enemies."""
from PIL import ImageDraw

from . import paint as P
from .palette import CHEEK, INK, WHITE

FRIENDLY_EYES = ["round", "sparkle", "happy", "dot", "tall", "wink", "round", "sparkle"]
FRIENDLY_MOUTHS = ["smile", "open", "cat", "o", "grin", "fang", "smile", "open"]
ENEMY_EYES = ["angry", "slit", "glow", "angry", "scowl"]
ENEMY_MOUTHS = ["fangs", "zigzag", "frown", "grit", "fangs"]


def _catchlights(d, x, y, w, h, star=False):
    r = w * 0.42
    cx, cy = x + w * 0.22, y - h * 0.38
    if star:
        pts = P.polygon_points(cx, cy, r * 1.25, 4, start=-90, inner=r * 0.38)
        d.polygon(pts, fill=WHITE + (255,))
    else:
        d.ellipse((cx - r, cy - r, cx + r, cy + r), fill=WHITE + (255,))
    r2 = w * 0.2
    d.ellipse((x - w * 0.35 - r2, y + h * 0.3 - r2, x - w * 0.35 + r2, y + h * 0.3 + r2),
              fill=WHITE + (235,))


def friendly(fig, g, eye_style, mouth_style, iris, look=0.0, cheeks=True, eye_scale=1.0,
             face_y=0.0):
    """Big glossy eyes, a small mouth and blushing cheeks."""
    ex, ey = g.a * 0.38, g.cy - g.b * 0.02 + face_y
    w, h = g.a * 0.17 * eye_scale, g.a * 0.21 * eye_scale
    lw = max(6, g.a * 0.05)
    layer = P.blank(fig.size)
    iris_layer = P.blank(fig.size)
    d = ImageDraw.Draw(layer)
    di = ImageDraw.Draw(iris_layer)
    for side in (-1, 1):
        x = g.cx + side * ex + look * w
        style = eye_style
        if style == "wink":
            style = "round" if side < 0 else "happy"
        if style in ("round", "sparkle", "tall"):
            ww, hh = (w * 0.85, h * 1.12) if style == "tall" else (w, h)
            d.ellipse((x - ww, ey - hh, x + ww, ey + hh), fill=INK + (255,))
            di.ellipse((x - ww * 0.8, ey + hh * 0.05, x + ww * 0.8, ey + hh * 0.95),
                       fill=tuple(iris) + (200,))
            _catchlights(d, x, ey, ww, hh, star=(style == "sparkle"))
        elif style == "dot":
            ww, hh = w * 0.62, h * 0.68
            d.ellipse((x - ww, ey - hh, x + ww, ey + hh), fill=INK + (255,))
            r = ww * 0.38
            d.ellipse((x + ww * 0.1 - r, ey - hh * 0.35 - r, x + ww * 0.1 + r, ey - hh * 0.35 + r),
                      fill=WHITE + (255,))
        elif style == "happy":
            P.thick_curve(d, [(x - w, ey + h * 0.25), (x, ey - h * 0.95), (x + w, ey + h * 0.25)],
                          lw, fill=INK + (255,))
        elif style == "sleepy":
            P.thick_curve(d, [(x - w, ey), (x, ey + h * 0.7), (x + w, ey)], lw, fill=INK + (255,))
    # The iris tint sits under the catchlights but inside the pupil.
    iris_mask = P.intersect(iris_layer.getchannel("A"), layer.getchannel("A"))
    fig.layers.append(layer)
    fig.layers.append(P.fill(iris_mask, iris, 170))
    hl = P.blank(fig.size)
    dh = ImageDraw.Draw(hl)
    for side in (-1, 1):
        x = g.cx + side * ex + look * w
        style = eye_style if eye_style != "wink" else ("round" if side < 0 else "happy")
        if style in ("round", "sparkle", "tall"):
            ww, hh = (w * 0.85, h * 1.12) if style == "tall" else (w, h)
            _catchlights(dh, x, ey, ww, hh, star=(style == "sparkle"))
    fig.layers.append(hl)
    if cheeks:
        cm = P.new_mask(fig.size)
        dc = ImageDraw.Draw(cm)
        for side in (-1, 1):
            x, y = g.cx + side * g.a * 0.62, ey + h * 1.05
            dc.ellipse((x - g.a * 0.15, y - g.a * 0.08, x + g.a * 0.15, y + g.a * 0.08), fill=255)
        fig.layers.append(P.fill(P.soften(cm, g.a * 0.03), CHEEK, 165))
    _friendly_mouth(fig, g, mouth_style, ey + h * 1.15, lw)


def _friendly_mouth(fig, g, style, y, lw):
    layer = P.blank(fig.size)
    d = ImageDraw.Draw(layer)
    x = g.cx
    mw = g.a * 0.13
    ink = INK + (255,)
    if style == "smile":
        P.thick_curve(d, [(x - mw, y), (x, y + mw * 0.9), (x + mw, y)], lw * 0.8, fill=ink)
    elif style in ("open", "grin"):
        k = 1.0 if style == "open" else 1.45
        m = P.shape(fig.size, lambda dd: dd.chord((x - mw * k, y - mw * 0.9 * k, x + mw * k,
                                                   y + mw * 1.1 * k), 0, 180, fill=255))
        fig.layers.append(P.fill(m, INK))
        tongue = P.intersect(m, P.ellipse_mask(fig.size, (x - mw * 0.7 * k, y + mw * 0.3 * k,
                                                          x + mw * 0.7 * k, y + mw * 1.5 * k)))
        fig.layers.append(P.fill(tongue, (255, 120, 130)))
        return
    elif style == "cat":
        for side in (-1, 1):
            P.thick_curve(d, [(x, y), (x + side * mw * 0.5, y + mw * 0.8), (x + side * mw, y)],
                          lw * 0.7, fill=ink)
    elif style == "o":
        r = mw * 0.5
        d.ellipse((x - r, y, x + r, y + r * 2.2), fill=ink)
        d.ellipse((x - r * 0.55, y + r * 0.9, x + r * 0.55, y + r * 1.9), fill=(255, 120, 130, 255))
    elif style == "fang":
        P.thick_curve(d, [(x - mw, y), (x, y + mw * 0.9), (x + mw, y)], lw * 0.8, fill=ink)
        fx = x + mw * 0.45
        d.polygon([(fx - mw * 0.22, y + mw * 0.45), (fx + mw * 0.22, y + mw * 0.4),
                   (fx, y + mw * 0.95)], fill=WHITE + (255,))
    elif style == "tiny":
        P.thick_curve(d, [(x - mw * 0.5, y), (x, y + mw * 0.5), (x + mw * 0.5, y)], lw * 0.7,
                      fill=ink)
    fig.layers.append(layer)


def grumpy(fig, g, eye_style, mouth_style, pal, look=-0.35, eye_scale=1.0, face_y=0.0,
           eye_color=(255, 236, 120)):
    """Half-lidded scowling eyes looking left, and a toothy frown."""
    ex, ey = g.a * 0.36, g.cy - g.b * 0.04 + face_y
    w, h = g.a * 0.17 * eye_scale, g.a * 0.15 * eye_scale
    lw = max(6, g.a * 0.05)
    sides = (0,) if eye_style == "cyclops" else (-1, 1)
    for side in sides:
        x = g.cx + side * ex
        ww, hh = (w * 1.6, h * 1.6) if eye_style == "cyclops" else (w, h)
        eye = P.ellipse_mask(fig.size, (x - ww, ey - hh, x + ww, ey + hh))
        sclera = eye_color if eye_style in ("glow", "slit") else WHITE
        if eye_style == "glow":
            fig.layers.append(P.fill(P.soften(P.grow(eye, ww * 0.5), ww * 0.4), pal["accent"], 150))
        fig.layers.append(P.outline_layer(eye, lw * 0.55, pal["line"]))
        fig.layers.append(P.fill(eye, sclera))
        # Pupil, pushed towards the walking direction (left).
        px = x + look * ww
        if eye_style == "slit":
            pup = P.ellipse_mask(fig.size, (px - ww * 0.18, ey - hh * 0.9, px + ww * 0.18,
                                            ey + hh * 0.9))
        else:
            r = ww * 0.45
            pup = P.ellipse_mask(fig.size, (px - r, ey - r * 0.8, px + r, ey + r * 1.1))
        fig.layers.append(P.fill(P.intersect(pup, eye), INK))
        # Heavy lid slanting down towards the nose: the scowl.
        inner = -side if side else 1
        if eye_style != "cyclops":
            lid_poly = [(x - ww * 1.4, ey - hh * 2), (x + ww * 1.4, ey - hh * 2),
                        (x + ww * 1.4, ey - hh * (0.05 if inner > 0 else 0.75)),
                        (x - ww * 1.4, ey - hh * (0.75 if inner > 0 else 0.05))]
            if eye_style == "scowl":
                lid_poly[2] = (lid_poly[2][0], lid_poly[2][1] + hh * 0.3)
                lid_poly[3] = (lid_poly[3][0], lid_poly[3][1] + hh * 0.3)
        else:
            lid_poly = [(x - ww * 1.4, ey - hh * 2), (x + ww * 1.4, ey - hh * 2),
                        (x + ww * 1.4, ey - hh * 0.35), (x - ww * 1.4, ey - hh * 0.35)]
        lid = P.intersect(P.shape(fig.size, lambda dd: dd.polygon(lid_poly, fill=255)), eye)
        fig.layers.append(P.fill(lid, pal["dark"]))
        brow = P.shape(fig.size, lambda dd: P.capsule(dd, lid_poly[3], lid_poly[2], lw * 1.1))
        fig.layers.append(P.fill(P.intersect(brow, P.grow(eye, lw * 1.2)), pal["line"]))
    _grumpy_mouth(fig, g, mouth_style, ey + h * 2.1, lw, pal)


def _grumpy_mouth(fig, g, style, y, lw, pal):
    x = g.cx - g.a * 0.04
    mw = g.a * 0.24
    ink = pal["line"]
    if style == "frown":
        m = P.shape(fig.size, lambda d: P.thick_curve(
            d, [(x - mw * 0.8, y + mw * 0.35), (x, y - mw * 0.25), (x + mw * 0.8, y + mw * 0.35)],
            lw * 0.9))
        fig.layers.append(P.fill(m, ink))
        return
    if style == "zigzag":
        top = y - mw * 0.2
        m = P.shape(fig.size, lambda d: d.chord((x - mw, top - mw * 0.5, x + mw, top + mw * 0.8),
                                                 0, 180, fill=255))
        fig.layers.append(P.outline_layer(m, lw * 0.5, ink))
        fig.layers.append(P.fill(m, (60, 24, 40)))
        teeth = []
        n = 5
        for i in range(n):
            x0 = x - mw * 0.92 + i * (mw * 1.84 / n)
            teeth.append([(x0, top), (x0 + mw * 1.84 / n, top), (x0 + mw * 0.92 / n, top + mw * 0.3)])
        tm = P.shape(fig.size, lambda d: [d.polygon(t, fill=255) for t in teeth])
        fig.layers.append(P.fill(P.intersect(tm, m), WHITE))
        return
    if style == "grit":
        box = (x - mw * 0.8, y - mw * 0.2, x + mw * 0.8, y + mw * 0.3)
        m = P.shape(fig.size, lambda d: d.rounded_rectangle(box, radius=mw * 0.2, fill=255))
        fig.layers.append(P.outline_layer(m, lw * 0.5, ink))
        fig.layers.append(P.fill(m, WHITE))
        lines = P.shape(fig.size, lambda d: [d.line([(x + k * mw * 0.4, box[1]),
                                                     (x + k * mw * 0.4, box[3])], fill=255,
                                                    width=int(lw * 0.4)) for k in (-1, 0, 1)])
        ymid = (box[1] + box[3]) / 2
        lines = P.union(lines, P.shape(fig.size, lambda d: d.line([(box[0], ymid), (box[2], ymid)],
                                                                  fill=255, width=int(lw * 0.4))))
        fig.layers.append(P.fill(P.intersect(lines, m), ink))
        return
    # fangs: a wide, down-turned mouth with two teeth
    m = P.shape(fig.size, lambda d: d.chord((x - mw * 0.85, y - mw * 0.3, x + mw * 0.85,
                                              y + mw * 0.9), 180, 360, fill=255))
    fig.layers.append(P.outline_layer(m, lw * 0.5, ink))
    fig.layers.append(P.fill(m, (60, 24, 40)))
    base = y + mw * 0.3
    fangs = P.shape(fig.size, lambda d: [d.polygon([(x + k * mw * 0.45 - mw * 0.16, base),
                                                     (x + k * mw * 0.45 + mw * 0.16, base),
                                                     (x + k * mw * 0.45, base + mw * 0.36)],
                                                    fill=255) for k in (-1, 1)])
    fig.layers.append(P.outline_layer(fangs, lw * 0.3, ink))
    fig.layers.append(P.fill(fangs, WHITE))
