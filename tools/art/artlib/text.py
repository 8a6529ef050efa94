"""Puffy lettering for logos, banners and badges, drawn with the Noto CJK font from Debian."""
import os

from PIL import Image, ImageDraw, ImageFont

from . import paint as P
from .palette import WHITE, mix

FONT_PATHS = [
    "/usr/share/fonts/opentype/noto/NotoSansCJK-Black.ttc",
    "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc",
]
JAPANESE = 0        # face index of the Japanese cut inside the collection


def font(size):
    for path in FONT_PATHS:
        if os.path.exists(path):
            return ImageFont.truetype(path, int(size), index=JAPANESE)
    raise SystemExit("fonts-noto-cjk is needed: apt-get install fonts-noto-cjk")


def lettering(text, size, colors, outline=(150, 70, 110), rim=WHITE, rim_width=None, line_width=None,
              bounce=0.0, tilt=0.0, spacing=0.0, shadow=True):
    """Text with a coloured fill per letter, a white rim, a dark outline and a soft drop shadow.

    Drawn at SS times the size; returns a tightly cropped RGBA picture at the final size.
    """
    ss = P.SS
    fsize = size * ss
    f = font(fsize)
    rim_width = int((rim_width if rim_width is not None else size * 0.09) * ss)
    line_width = int((line_width if line_width is not None else size * 0.06) * ss)
    pad = rim_width + line_width + fsize // 3
    glyphs = []
    x = pad
    for i, ch in enumerate(text):
        box = f.getbbox(ch)
        adv = f.getlength(ch)
        dy = bounce * fsize * (0.06 if i % 2 else -0.06)
        glyphs.append((ch, x, dy, i))
        x += adv + spacing * fsize
    width = int(x + pad)
    height = int(fsize * 1.5 + pad * 2)
    base_y = pad + fsize * 0.1
    letters = P.new_mask((width, height))
    colored = P.blank((width, height))
    for ch, gx, dy, i in glyphs:
        m = P.new_mask((width, height))
        ImageDraw.Draw(m).text((gx, base_y + dy), ch, font=f, fill=255)
        if tilt:
            cx = gx + f.getlength(ch) / 2
            m = m.rotate(tilt * (1 if i % 2 else -1), resample=Image.BICUBIC, center=(cx, base_y + fsize * 0.6))
        letters = P.union(letters, m)
        col = colors[i % len(colors)]
        top, bottom = mix(col, WHITE, 0.45), col
        box = m.getbbox() or (0, 0, width, height)
        P.paste(colored, P.gradient_fill(m, top, bottom, box))
    outer = P.grow(letters, rim_width + line_width)
    rim_m = P.grow(letters, rim_width)
    img = P.blank((width, height))
    if shadow:
        sh = P.soften(P._offset_l(outer, 0, int(size * 0.06 * ss)), size * 0.04 * ss)
        P.paste(img, P.fill(sh, (60, 30, 60), 90))
    P.paste(img, P.fill(outer, outline))
    P.paste(img, P.fill(rim_m, rim))
    P.paste(img, colored)
    # a glossy band across the upper part of every letter
    gloss = P.intersect(letters, P.shape((width, height), lambda d: d.rectangle(
        (0, base_y + fsize * 0.12, width, base_y + fsize * 0.42), fill=255)))
    P.paste(img, P.fill(P.soften(gloss, ss * 2), WHITE, 70))
    out = P.downsample(img, (max(1, width // ss), max(1, height // ss)))
    return out.crop(out.getbbox())


def plain(text, size, color, outline=None, outline_width=0):
    """Simple text for small labels baked into pictures."""
    ss = P.SS
    f = font(size * ss)
    box = f.getbbox(text)
    pad = (outline_width + 4) * ss
    w, h = box[2] - box[0] + pad * 2, box[3] - box[1] + pad * 2
    img = P.blank((w, h))
    d = ImageDraw.Draw(img)
    d.text((pad - box[0], pad - box[1]), text, font=f, fill=tuple(color) + (255,),
           stroke_width=outline_width * ss, stroke_fill=tuple(outline or color) + (255,))
    out = P.downsample(img, (max(1, w // ss), max(1, h // ss)))
    return out.crop(out.getbbox())


def fit(img, max_w, max_h):
    """Shrinks a picture to fit a box, keeping its shape."""
    k = min(1.0, max_w / img.width, max_h / img.height)
    if k >= 1.0:
        return img
    return P.downsample(img, (max(1, int(img.width * k)), max(1, int(img.height * k))))
