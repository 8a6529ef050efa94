"""The game's colours: one pastel family per attribute, a darker one for enemies."""
import colorsys


def mix(a, b, t):
    """Blend two RGB(A) tuples; t=0 gives a, t=1 gives b."""
    return tuple(int(round(x + (y - x) * t)) for x, y in zip(a, b))


FIRE, WATER, TREE, LIGHT, DARK = range(5)

INK = (74, 52, 58)          # eyes, mouths: a warm dark brown, never pure black
WHITE = (255, 255, 255)
CHEEK = (255, 140, 150)
GOLD = (255, 205, 80)
GOLD_DARK = (200, 130, 40)
SILVER = (215, 225, 240)
CREAM = (255, 248, 232)
PINK = (255, 150, 185)

# Friendly characters: light, base, dark (shade), outline, accent.
FRIENDLY = {
    FIRE: dict(light=(255, 214, 190), base=(255, 150, 122), dark=(226, 94, 86),
               line=(156, 62, 70), accent=(255, 212, 96)),
    WATER: dict(light=(208, 236, 255), base=(132, 196, 255), dark=(82, 140, 224),
                line=(52, 82, 156), accent=(186, 246, 255)),
    TREE: dict(light=(214, 246, 190), base=(150, 216, 128), dark=(92, 168, 96),
               line=(52, 112, 62), accent=(255, 196, 120)),
    LIGHT: dict(light=(255, 248, 204), base=(255, 224, 118), dark=(236, 178, 70),
                line=(164, 112, 42), accent=(255, 255, 255)),
    DARK: dict(light=(226, 206, 248), base=(176, 146, 224), dark=(122, 92, 184),
               line=(74, 50, 122), accent=(255, 226, 130)),
}

# Enemies: the same families, darker and more saturated, with near-black outlines.
ENEMY = {
    FIRE: dict(light=(236, 132, 112), base=(204, 72, 72), dark=(140, 40, 56),
               line=(60, 20, 34), accent=(255, 190, 60)),
    WATER: dict(light=(120, 160, 226), base=(62, 100, 188), dark=(36, 58, 128),
                line=(18, 26, 62), accent=(150, 230, 255)),
    TREE: dict(light=(150, 196, 110), base=(86, 140, 72), dark=(48, 92, 52),
               line=(22, 44, 28), accent=(220, 240, 110)),
    LIGHT: dict(light=(240, 210, 120), base=(204, 160, 54), dark=(146, 104, 30),
                line=(66, 44, 16), accent=(255, 250, 190)),
    DARK: dict(light=(150, 120, 180), base=(92, 64, 132), dark=(54, 34, 88),
               line=(24, 14, 40), accent=(255, 90, 120)),
}


def shift_hue(color, degrees, sat=1.0, val=1.0):
    r, g, b = [c / 255.0 for c in color[:3]]
    h, s, v = colorsys.rgb_to_hsv(r, g, b)
    h = (h + degrees / 360.0) % 1.0
    s = max(0.0, min(1.0, s * sat))
    v = max(0.0, min(1.0, v * val))
    r, g, b = colorsys.hsv_to_rgb(h, s, v)
    return (int(round(r * 255)), int(round(g * 255)), int(round(b * 255)))


def family(attribute, enemy=False, hue=0.0, sat=1.0, val=1.0):
    """The colour family of an attribute, nudged in hue so neighbours are told apart."""
    src = (ENEMY if enemy else FRIENDLY)[attribute]
    out = {k: shift_hue(v, hue, sat, val) for k, v in src.items()}
    return out
