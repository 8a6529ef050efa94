"""Character pictures: one per row of the character table, derived from the row itself.

Colour comes from the attribute, body and held thing from the skill's role, ornaments from the
rarity, and a few motifs from the name (a squirrel gets a tail, a witch a hat). Enemies are darker,
spiky, grumpy and look left along the path; bosses wear crowns, horns and capes.
"""
import math
import random
from copy import copy

from PIL import Image, ImageDraw

from . import faces
from . import features as F
from . import items as I
from . import paint as P
from .figure import Figure, Geometry, blob_points, spikes
from .palette import GOLD, INK, WHITE, family, mix

SIZE = 256
WORK = 320 * P.SS          # drawn with room to spare, then framed into SIZE
CENTER = WORK // 2

# What every character of a skill family shares, so that on the field the family reads from the
# outline alone: a body shape and ears, a tail, wings or a hat. Name motifs add to it but never
# replace the body, the ears or the hat.
FAMILY_LOOK = {
    "plain": dict(body="mochi", back=[("ears", "round")]),
    "pierce": dict(body="egg", back=[("ears", "long")]),
    "reaper": dict(body="mochi", top="hood"),
    "hunter": dict(body="mochi", top="helmet"),
    "mana": dict(body="star"),
    "slow": dict(body="low", back=[("shell",)]),
    "stop": dict(body="tofu", back=[("ears", "mouse")]),
    "push": dict(body="pear", back=[("tail_thin",)]),
    "defdown": dict(body="bean", top="witch"),
    "idle": dict(body="low", top="nightcap"),
    "sup_atk": dict(body="mochi", back=[("ears", "cat")]),
    "sup_speed": dict(body="egg", back=[("wings_feather", "white")]),
    "sup_crit": dict(body="low", top="top_hat"),
    "sup_critdmg": dict(body="drop", back=[("antennae",)]),
}

ITEM_SCALE = 1.3
POMPOMS = [(255, 120, 170), (255, 200, 60), (255, 130, 90), (120, 170, 255), (255, 150, 200)]
SCARVES = [(240, 90, 110), (90, 150, 230), (250, 190, 70), (120, 190, 120), (180, 120, 220), (255, 150, 190)]
BOSS_AURA = [(230, 90, 60), (70, 120, 230), (90, 170, 70), (230, 170, 40), (170, 60, 170)]
BOSS_GEM = [(255, 120, 60), (90, 200, 255), (120, 230, 110), (255, 250, 170), (200, 80, 255)]
GLOOM = (52, 22, 64)
BOSS_OWN_TOP = {"crown_boss", "helmet_dark", "witch_hat", "branches", "lava_top", "spout_top"}
HATS = {"witch", "helmet", "hood", "nightcap", "top_hat", "mushroom", "acorn", "bamboo", "candle",
        "bun", "branches"}


# --- bodies -------------------------------------------------------------------------------------

def body_mask(size, kind, g, rng=None):
    cx, cy, a, b = g.cx, g.cy, g.a, g.b
    poly = lambda pts: P.shape(size, lambda d: d.polygon(pts, fill=255))
    if kind == "mochi":
        return poly(blob_points(cx, cy, a, b, 2.1, 2.9))
    if kind == "egg":
        return poly(blob_points(cx, cy, a, b, 2.0, 2.4, taper=0.2))
    if kind == "low":
        return poly(blob_points(cx, cy, a, b, 2.3, 3.4))
    if kind == "tofu":
        return poly(blob_points(cx, cy, a, b, 3.8, 4.0))
    if kind == "pear":
        return poly(blob_points(cx, cy, a, b, 2.0, 2.7, taper=0.32))
    if kind == "bean":
        m = poly(blob_points(cx, cy, a, b, 2.2, 2.6, wobble=(2, 0.04, 0.6)))
        return m.rotate(-6, resample=Image.BICUBIC, center=(cx, cy))
    if kind == "drop":
        m = P.union(P.ellipse_mask(size, (cx - a, cy - b * 0.8, cx + a, cy + b)),
                    poly([(cx - a * 0.7, cy - b * 0.2), (cx + a * 0.15, cy - b * 1.35), (cx + a * 0.7, cy - b * 0.2)]))
        return P.grow(P.shrink(m, a * 0.1), a * 0.1)
    if kind == "star":
        m = P.rounded_star(size, cx, cy + b * 0.05, a * 1.18, a * 0.78, n=5, round_px=a * 0.2)
        return m
    if kind == "ghost":
        m = poly(blob_points(cx, cy, a, b, 2.0, 3.2))
        for i in range(4):
            x = cx - a + (i + 0.5) * (2 * a / 4)
            r = a * 0.2
            m = P.subtract(m, P.ellipse_mask(size, (x - r, cy + b - r * 0.9, x + r, cy + b + r * 1.1)))
        tail = poly([(cx + a * 0.4, cy + b * 0.5), (cx + a * 1.15, cy + b * 0.95), (cx + a * 0.9, cy + b * 0.2)])
        return P.grow(P.shrink(P.union(m, tail), 10), 10)
    if kind == "fluffy":
        parts = [poly(blob_points(cx, cy, a * 0.92, b * 0.92, 2.1, 2.7))]
        for i in range(14):
            ang = 2 * math.pi * i / 14
            x, y = cx + math.cos(ang) * a * 0.86, cy + math.sin(ang) * b * 0.86
            r = a * 0.2
            parts.append(P.ellipse_mask(size, (x - r, y - r, x + r, y + r)))
        return P.union(*parts)
    # enemy bodies
    if kind == "puff":
        m = poly(blob_points(cx, cy, a, b, 2.1, 2.8))
        sp = spikes(cx, cy, a, b, 9, 0.32, 195, 345, jitter=rng)
        m = P.union(m, P.shape(size, lambda d: [d.polygon(s, fill=255) for s in sp]))
        return P.grow(P.shrink(m, 8), 8)
    if kind == "urchin":
        m = P.ellipse_mask(size, (cx - a * 0.9, cy - b * 0.9, cx + a * 0.9, cy + b * 0.9))
        sp = spikes(cx, cy, a * 0.9, b * 0.9, 16, 0.38, 0, 360, jitter=rng)
        m = P.union(m, P.shape(size, lambda d: [d.polygon(s, fill=255) for s in sp]))
        return P.grow(P.shrink(m, 8), 8)
    if kind == "slime":
        m = poly(blob_points(cx, cy, a, b * 0.9, 1.9, 3.6))
        for i in range(4):
            x = cx + (i - 1.5) * a * 0.48
            ln = b * (0.12 + 0.1 * ((i * 5) % 3))
            m = P.union(m, P.shape(size, lambda d, x=x, ln=ln: P.capsule(d, (x, cy + b * 0.6), (x, cy + b * 0.9 + ln),
                                                                          a * 0.18)))
        return m
    if kind == "rock":
        r = rng or random.Random(0)
        pts = []
        for i in range(9):
            ang = 2 * math.pi * i / 9 - math.pi / 2 + r.uniform(-0.1, 0.1)
            k = r.uniform(0.9, 1.08)
            pts.append((cx + math.cos(ang) * a * k * 1.08, cy + math.sin(ang) * b * k * (1.05 if math.sin(ang) < 0
                                                                                      else 0.98)))
        return P.grow(P.shrink(poly(pts), 14), 14)
    if kind == "bug":
        parts = []
        for i in range(4):
            x = cx + a * 0.75 - i * a * 0.5
            r = b * (0.62 - i * 0.06)
            parts.append(P.ellipse_mask(size, (x - r, cy + b * 0.35 - r, x + r, cy + b * 0.35 + r)))
        head_r = b * 0.78
        parts.append(P.ellipse_mask(size, (cx - a * 0.55 - head_r, cy - head_r * 0.6, cx - a * 0.55 + head_r,
                                           cy + head_r * 1.2)))
        return P.union(*parts)
    if kind == "gear":
        m = P.ellipse_mask(size, (cx - a * 0.9, cy - b * 0.9, cx + a * 0.9, cy + b * 0.9))
        teeth = P.new_mask(size)
        d = __import__("PIL.ImageDraw", fromlist=["ImageDraw"]).Draw(teeth)
        for i in range(10):
            ang = 2 * math.pi * i / 10
            c, s = math.cos(ang), math.sin(ang)
            w = 0.16
            pts = [(cx + (c * 0.85 - s * w) * a, cy + (s * 0.85 + c * w) * b),
                   (cx + (c * 1.12 - s * w * 0.8) * a, cy + (s * 1.12 + c * w * 0.8) * b),
                   (cx + (c * 1.12 + s * w * 0.8) * a, cy + (s * 1.12 - c * w * 0.8) * b),
                   (cx + (c * 0.85 + s * w) * a, cy + (s * 0.85 - c * w) * b)]
            d.polygon(pts, fill=255)
        return P.grow(P.shrink(P.union(m, teeth), 8), 8)
    if kind == "dune":
        return poly(blob_points(cx, cy + b * 0.15, a * 1.12, b * 0.85, 1.6, 4.0))
    if kind == "cone":
        pts = [(cx - a * 1.1, cy + b), (cx - a * 0.42, cy - b * 0.85), (cx + a * 0.42, cy - b * 0.85),
               (cx + a * 1.1, cy + b)]
        return P.grow(P.shrink(poly(pts), 30), 30)
    if kind == "cloud":
        parts = [poly(blob_points(cx, cy + b * 0.1, a * 0.95, b * 0.8, 2.2, 3.0))]
        for (x, y, r) in [(-0.55, -0.35, 0.45), (0.1, -0.6, 0.55), (0.65, -0.25, 0.42), (-0.9, 0.2, 0.35),
                          (0.95, 0.25, 0.35)]:
            parts.append(P.ellipse_mask(size, (cx + x * a - r * a, cy + y * b - r * a, cx + x * a + r * a,
                                               cy + y * b + r * a)))
        return P.union(*parts)
    if kind == "crescent":
        m = P.ellipse_mask(size, (cx - a, cy - b, cx + a, cy + b))
        cut = P.ellipse_mask(size, (cx + a * 0.15, cy - b * 1.25, cx + a * 1.55, cy + b * 0.55))
        return P.grow(P.shrink(P.subtract(m, cut), 16), 16)
    return poly(blob_points(cx, cy, a, b))


# --- what a row looks like ------------------------------------------------------------------------

class Design:
    def __init__(self):
        self.body = "mochi"
        self.size = (1.0, 1.0)
        self.back, self.head, self.front, self.marks, self.extras = [], [], [], [], []
        self.eyes, self.mouth = "round", "smile"
        self.eye_scale = 1.0
        self.cheeks = True
        self.glow = None
        self.top = None          # what sits on the top of the head (one thing only)
        self.emblem = True       # the attribute's emblem on the head
        self.crown = None        # (size, tilt, x)
        self.sparkles = 0


def _has(name, *words):
    return any(w in name for w in words)


PLAYER_MOTIFS = [
    # (words in the English or Japanese name, what it adds)
    (("squirrel", "リス"), dict(back=[("ears", "squirrel"), ("tail_fluffy",)])),
    (("granny", "ばあ"), dict(top="bun", head=[("glasses",)])),
    (("hinotori", "phenica", "ひのとり", "フェニ"), dict(back=[("wings_feather", "attr")], head=[("beak",)],
                                                        top="crest")),
    (("dragon", "りゅう", "ryu"), dict(back=[("horns", "small"), ("wings_bat_small",), ("tail_thin",)])),
    (("rakko", "ラッコ"), dict(back=[("ears", "round")], head=[("whiskers",)])),
    (("jell", "クラゲ"), dict(body="drop", back=[("tentacles",)])),
    (("dolph", "ドルフィ"), dict(back=[("fins",)])),
    (("umihebi", "うみへび"), dict(back=[("fins_dorsal",), ("tail_thin",)], head=[("whiskers",)])),
    (("bell", "ベル"), dict(item="bell")),
    (("dongur", "どんぐり"), dict(top="acorn")),
    (("kinoko", "きのこ"), dict(top="mushroom")),
    (("takenok", "たけのこ"), dict(top="bamboo")),
    (("himawari", "ひまわり"), dict(back=[("petals",)])),
    (("bear", "くま"), dict(back=[("ears", "round")])),
    (("angel", "てんし"), dict(back=[("wings_feather", "white")], top="halo")),
    (("owl", "ふくろう"), dict(back=[("ears", "owl")], marks=[("belly",)], eye_scale=1.25)),
    (("witch", "まじょ"), dict(top="witch")),
    (("reaper", "しにがみ"), dict(top="hood", item="scythe")),
    (("knight", "きし"), dict(top="helmet")),
    (("neko", "ねこ"), dict(back=[("ears", "cat")], head=[("whiskers",)])),
    (("koumori", "こうもり"), dict(back=[("wings_bat",), ("ears", "bat")])),
    (("obake", "ghost", "wisp", "ぼうれい", "おばけ"), dict(body="ghost")),
    (("shinobi", "しのび", "ninja"), dict(head=[("band",)])),
    (("candle", "ろうそく"), dict(top="candle", emblem=False)),
    (("hotaru", "ほたる"), dict(back=[("antennae",)])),
    (("comet", "コメット"), dict(extras=[("comet_tail",)])),
    (("moon", "tsuki", "つき", "げっこう"), dict(top="moon")),
    (("torch", "たいまつ"), dict(item="torch")),
    (("tsurara", "つらら"), dict(top="icicles")),
    (("seer", "うらない"), dict(top="hood_light")),
    (("wadatsumi", "わだつみ"), dict(item="trident")),
    (("taiju", "たいじゅ"), dict(top="branches")),
    (("moss bear",), dict(back=[("ears", "round")])),
    (("florine", "フローリン", "sakura", "さくら"), dict(head=[("flower_big",)])),
    (("aurora", "オーロラ"), dict(head=[("ribbon_big",)])),
    (("kurofuwa", "くろふわ"), dict(body="fluffy")),
    (("princess", "ひめ", "maiden", "みこ"), dict(tiara=True)),
    (("king", "lord", "おう"), dict(crown=1.1)),
    (("queen",), dict(crown=1.0, back=[("cape",)])),
    (("night lord", "よるのおう"), dict(back=[("cape",), ("wings_bat",)])),
    (("netherqueen", "めいかい"), dict(back=[("cape",)])),
    (("soleil", "ソレイユ"), dict(extras=[("sun_rays",)])),
    (("tenku", "てんくう"), dict(back=[("wings_feather", "white")])),
    (("kaenbo", "かえんぼう"), dict(item="torch")),
    (("mizutama", "みずたま"), dict(marks=[("spots_light",)])),
]

ROLE_ITEM = {
    "pierce": "spear", "reaper": "dagger", "hunter": "sword", "mana": "star_wand", "stop": "clock",
    "push": "hammer", "defdown": "flask", "sup_crit": "bullseye", "sup_critdmg": "bolt",
}


# Looks that leave the outline alone (markings, a scarf, a bow), handed out in turn within each
# attribute so that neighbours of the same colour and family never look alike.
STYLES = [("scarf",), ("freckles",), ("bowtie",), ("spots",), ("stripes",), ("belly",)]


def assign_styles(rows):
    """Row number -> index into STYLES for the player's characters."""
    out, seen = {}, {}
    for r in rows:
        if r.enemy:
            continue
        k = seen.get(r.attribute, 0)
        out[r.number] = (k * 5 + r.attribute) % len(STYLES)
        seen[r.attribute] = k + 1
    return out


def design_player(row, style=None):
    rng = random.Random(1000 + row.number * 7919)
    name = (row.name_en or "").lower() + "|" + (row.name or "")
    dz = Design()
    role = row.role
    family = FAMILY_LOOK.get(role, FAMILY_LOOK["plain"])
    dz.body = family["body"]
    dz.back = list(family.get("back", []))
    dz.top = family.get("top")
    dz.size = (rng.uniform(0.94, 1.06), rng.uniform(0.94, 1.04))
    dz.eyes = rng.choice(faces.FRIENDLY_EYES)
    dz.mouth = rng.choice(faces.FRIENDLY_MOUTHS)
    dz.hue = rng.uniform(-9, 9)
    item = ROLE_ITEM.get(role)
    if role == "stop" and row.rule % 2:
        item = "hourglass"
    if role == "reaper" and row.rule >= 5:
        item = "scythe"
    dz.item = item
    if role == "hunter":
        dz.front.append(("shield",))
    elif role == "slow":
        dz.eyes = rng.choice(["sleepy", "happy", "dot"])
    elif role == "idle":
        dz.eyes = "sleepy"
        dz.extras.append(("zzz",))
    elif role == "sup_atk":
        dz.front.append(("pompoms",))
        dz.head.append(("headband",))
    elif role == "sup_crit":
        dz.head.append(("monocle",))
    elif role == "plain":
        dz.front.append(("nubs",))
    elif role == "mana":
        dz.marks.append(("belly_star",))
    tiara = False
    crown_size = None
    for words, adds in PLAYER_MOTIFS:
        if not _has(name, *words):
            continue
        has_ears = any(f[0] == "ears" for f in dz.back)
        dz.back += [f for f in adds.get("back", []) if not (has_ears and f[0] == "ears")]
        dz.head += adds.get("head", [])
        dz.marks += adds.get("marks", [])
        dz.extras += adds.get("extras", [])
        if "top" in adds and dz.top is None:
            dz.top = adds["top"]
        if "item" in adds:
            dz.item = adds["item"]
        if "eye_scale" in adds:
            dz.eye_scale = adds["eye_scale"]
        if adds.get("emblem") is False:
            dz.emblem = False
        tiara = tiara or adds.get("tiara", False)
        crown_size = adds.get("crown", crown_size)
    if role == "plain" and dz.item:
        dz.front = [f for f in dz.front if f[0] != "nubs"]
    if dz.top in HATS:
        crown_size = None  # the family's hat stays
    # Rarity: ribbon, small crown, crown, big crown with aura and a golden glow.
    r = row.rarity
    hat = dz.top in HATS
    if crown_size:
        dz.crown = (crown_size, 0, 0.0)
    elif tiara and not hat:
        dz.head.append(("tiara",))
    elif r == 1:
        dz.head.append(("ribbon",) if not hat else ("flower",))
    elif r == 2 and not hat:
        dz.crown = (0.55, -16, 0.42)
    elif r >= 3 and not hat:
        dz.crown = (0.85 if r == 3 else 1.05, 0, 0.0)
    dz.sparkles = {0: 0, 1: 0, 2: 1, 3: 2, 4: 3}[r]
    if r == 4:
        dz.glow = GOLD
        dz.back.insert(0, ("aura", GOLD))
    if style is not None:
        look = STYLES[style]
        if look[0] in ("spots", "stripes", "belly", "freckles"):
            if not dz.marks:
                dz.marks.append((look[0] if look[0] != "stripes" else "stripes_soft",))
        else:
            dz.head.append(look)
    return dz


ENEMY_SPECIES = [
    # (words, body, features)
    (("great gloomball",), "urchin", []),
    (("lake lord frog",), "low", [("frog_eyes",), ("crown_boss",), ("tongue",)]),
    (("treant",), "mochi", [("branches",), ("twig_arms",)]),
    (("whale",), "dune", [("spout",), ("fins_tail",), ("spout_top",)]),
    (("wyrm", "dragon"), "mochi", [("horns", "big"), ("wings_bat",), ("tail_thin",)]),
    (("volcano",), "cone", [("lava_top",)]),
    (("stareater",), "star", [("star_eyes",)]),
    (("gloom king",), "puff", [("cape",), ("scepter",)]),
    (("giant",), "rock", [("big_arms",)]),
    (("gloomball",), "puff", []),
    (("leaf",), "puff", [("leaf",)]),
    (("damp",), "slime", [("bubbles",)]),
    (("mist",), "cloud", []),
    (("bubble",), "slime", [("bubbles",)]),
    (("pebble", "boulder", "statue"), "rock", [("cracks",)]),
    (("armor",), "rock", [("helmet_dark",), ("shield_dark",)]),
    (("hop",), "puff", [("ears", "long")]),
    (("crab",), "low", [("claws",), ("eye_stalks",)]),
    (("frog",), "low", [("frog_eyes",)]),
    (("fish",), "egg", [("fins_tail",), ("fins_dorsal",)]),
    (("shroom",), "mochi", [("mushroom",)]),
    (("bat",), "puff", [("wings_bat",), ("ears", "bat")]),
    (("grub",), "bug", [("antennae",)]),
    (("doze",), "slime", [("nightcap",)]),
    (("wolf",), "puff", [("ears", "pointy")]),
    (("sand",), "dune", [("sand_swirl",)]),
    (("sting",), "low", [("sting_tail",), ("claws",)]),
    (("cacti",), "egg", [("cactus_arms",), ("needles",)]),
    (("heat",), "puff", [("flame_top",)]),
    (("wrap",), "tofu", [("bandages",)]),
    (("snow",), "mochi", [("snow_cap",), ("twig_arms",)]),
    (("icicle",), "puff", [("icicles",)]),
    (("glacier",), "rock", [("icicles",), ("cracks",)]),
    (("blizz",), "cloud", [("icicles",)]),
    (("pen",), "egg", [("penguin",), ("flippers",)]),
    (("ember",), "urchin", [("flame_top",)]),
    (("magma",), "rock", [("lava_cracks",)]),
    (("liz",), "mochi", [("frill",), ("tail_thin",)]),
    (("ash",), "cloud", [("smoke",)]),
    (("star",), "star", []),
    (("ghost",), "ghost", []),
    (("gear",), "gear", []),
    (("moon",), "crescent", []),
    (("trooper",), "puff", [("helmet_dark",), ("spear_enemy",)]),
    (("flame knight",), "mochi", [("helmet_dark",), ("sword_enemy",), ("flame_top",)]),
    (("witch",), "puff", [("witch_hat",), ("wand_enemy",)]),
    (("thorn",), "puff", [("thorns",), ("shield_dark",)]),
]


def design_enemy(row):
    rng = random.Random(5000 + row.number * 104729)
    name = (row.name_en or "").lower()
    dz = Design()
    dz.body, feats = "puff", []
    for words, body, fs in ENEMY_SPECIES:
        if any(w in name for w in words):
            dz.body, feats = body, list(fs)
            break
    else:
        dz.body = rng.choice(["puff", "slime", "rock", "urchin"])
    dz.feats = feats
    dz.size = (rng.uniform(0.94, 1.06), rng.uniform(0.94, 1.04))
    dz.eyes = rng.choice(faces.ENEMY_EYES)
    dz.mouth = rng.choice(faces.ENEMY_MOUTHS)
    dz.hue = rng.uniform(-8, 8)
    dz.boss = row.boss_tier
    if dz.boss == 2:
        dz.size = (1.1, 1.08)
        dz.eyes = "glow"
        dz.mouth = rng.choice(["zigzag", "fangs"])
    return dz


# --- painting -------------------------------------------------------------------------------------

def _geometry(dz, enemy):
    a = 288 * dz.size[0]
    b = 254 * dz.size[1]
    if dz.body == "low":
        a, b = a * 1.08, b * 0.86
    if dz.body == "dune":
        a, b = a * 1.05, b * 0.95
    if dz.body == "tofu":
        a, b = a * 0.96, b * 0.98
    if dz.body == "egg":
        a, b = a * 0.9, b * 1.06
    bottom = CENTER + 428
    return Geometry(CENTER, bottom - b, a, b)


def _palette(row, dz):
    pal = family(row.attribute, enemy=row.enemy, hue=dz.hue)
    return pal


def _back_feature(fig, g, pal, f, rng):
    kind = f[0]
    if kind == "ears":
        F.ears(fig, g, pal, f[1])
    elif kind == "horns":
        F.horns(fig, g, pal, f[1], color=f[2] if len(f) > 2 else None)
    elif kind == "wings_feather":
        color = WHITE if f[1] == "white" else mix(pal["light"], WHITE, 0.25)
        F.wings_feather(fig, g, pal, color=color)
    elif kind == "wings_bat":
        F.wings_bat(fig, g, pal)
    elif kind == "wings_bat_small":
        F.wings_bat(fig, g, pal, size=0.65)
    elif kind == "tail_fluffy":
        F.tail_fluffy(fig, g, pal)
    elif kind == "tail_thin":
        F.tail_thin(fig, g, pal, side=-1 if fig.enemy else 1)
    elif kind == "tentacles":
        F.tentacles(fig, g, pal)
    elif kind == "fins":
        F.fins(fig, g, pal, face_left=fig.enemy)
    elif kind == "fins_dorsal":
        F.fins(fig, g, pal, tail=False)
    elif kind == "fins_tail":
        F.fins(fig, g, pal, dorsal=False, face_left=True)
    elif kind == "petals":
        F.petals(fig, g, pal)
    elif kind == "shell":
        F.shell(fig, g, pal)
    elif kind == "cape":
        F.cape(fig, g, pal, color=(200, 56, 84) if not fig.enemy else (110, 30, 60))
    elif kind == "aura":
        F.aura(fig, g, f[1])
    elif kind == "antennae":
        F.antennae(fig, g, pal)
    elif kind == "sting_tail":
        F.tail_thin(fig, g, pal, side=1, sting=True)
    elif kind == "eye_stalks":
        F.antennae(fig, g, pal, color=pal["dark"], bulb=WHITE)
    elif kind == "spout":
        _spout(fig, g, pal)
    elif kind == "frill":
        _frill(fig, g, pal)


def _spout(fig, g, pal):
    color = (236, 214, 160)   # a spout of sand
    parts = []
    x, y = g.cx + g.a * 0.1, g.top + 20
    for k, ang in enumerate((-40, -10, 20)):
        a = math.radians(ang - 90)
        tip = (x + math.cos(a) * g.b * 0.7, y + math.sin(a) * g.b * 0.7)
        parts.append(fig.mask(lambda d, tip=tip: P.thick_curve(d, [(x, y), ((x + tip[0]) / 2, tip[1]), tip],
                                                              g.a * 0.12)))
        r = g.a * 0.12
        parts.append(P.ellipse_mask(fig.size, (tip[0] - r, tip[1] - r, tip[0] + r, tip[1] + r)))
    fig.round_part(P.union(*parts), color, WHITE, mix(color, INK, 0.3), highlight=False)


def _frill(fig, g, pal):
    """A lizard's neck frill: a scalloped fan standing behind the head."""
    cx, cy, r = g.cx - g.a * 0.1, g.cy - g.b * 0.15, g.a * 1.05
    fan = fig.mask(lambda d: d.pieslice((cx - r, cy - r, cx + r, cy + r), 180, 360, fill=255))
    for i in range(7):
        ang = math.pi + math.pi * (i + 0.5) / 7
        x, y = cx + math.cos(ang) * r, cy + math.sin(ang) * r
        fan = P.subtract(fan, P.ellipse_mask(fig.size, (x - r * 0.16, y - r * 0.16, x + r * 0.16, y + r * 0.16)))
    fig.round_part(P.grow(P.shrink(fan, 6), 6), pal["accent"], mix(pal["accent"], WHITE, 0.4), pal["dark"],
                   highlight=False)


def _top(fig, g, pal, top, row):
    if top == "helmet":
        F.helmet(fig, g, pal)
    elif top == "witch":
        F.witch_hat(fig, g, pal, color=(96, 64, 150) if not fig.enemy else (50, 30, 70))
    elif top == "hood":
        F.hood(fig, g, pal)
    elif top == "hood_light":
        F.hood(fig, g, pal, color=(140, 120, 200))
    elif top == "nightcap":
        F.nightcap(fig, g, pal)
    elif top == "top_hat":
        F.top_hat(fig, g, pal)
    elif top == "mushroom":
        F.mushroom_cap(fig, g, pal)
    elif top == "acorn":
        F.acorn_cap(fig, g, pal)
    elif top == "bamboo":
        F.bamboo_hat(fig, g, pal)
    elif top == "bun":
        F.hair(fig, g, (196, 196, 214))
        F.bun(fig, g, pal)
    elif top == "candle":
        F.candle_top(fig, g, pal)
    elif top == "halo":
        F.halo(fig, g)
    elif top == "crest":
        F.crest(fig, g, pal)
    elif top == "moon":
        F.moon_antenna(fig, g, pal)
    elif top == "icicles":
        F.icicles(fig, g, pal)
    elif top == "branches":
        F.branches(fig, g, pal)


def _emblem(fig, g, pal, attribute, dx=0.0):
    gg = copy(g)
    gg.cx = g.cx + dx * g.a
    if attribute == 0:
        F.flame_tuft(fig, gg.cx + g.a * 0.02, g.top + g.b * 0.04, g.a * 0.42, pal)
    elif attribute == 1:
        F.water_curl(fig, gg, pal)
    elif attribute == 2:
        F.leaf_sprout(fig, gg, pal)
    elif attribute == 3:
        F.halo(fig, gg)
    else:
        F.moon_antenna(fig, gg, pal)


def _item(fig, g, pal, item, side):
    fn = {
        "spear": I.spear, "dagger": I.dagger, "scythe": I.scythe, "sword": I.sword, "star_wand": I.star_wand,
        "clock": I.pocket_clock, "hourglass": I.hourglass, "hammer": I.hammer, "flask": I.flask,
        "bullseye": I.bullseye, "bolt": I.bolt, "bell": I.bell, "torch": I.torch, "trident": I.trident,
        "scepter": I.scepter,
    }.get(item)
    if fn:
        k = ITEM_SCALE
        ig = Geometry(g.cx + side * 0.93 * g.a * (1 - k), g.cy + 0.28 * g.b * (1 - k), g.a * k, g.b * k)
        fn(fig, ig, pal, side=side)


def _marks(fig, g, pal, marks, rng):
    for m in marks:
        kind = m[0]
        if kind == "belly":
            F.belly(fig, g, mix(pal["light"], WHITE, 0.5))
        elif kind == "spots":
            F.spots(fig, g, pal["light"], rng)
        elif kind == "spots_light":
            F.spots(fig, g, WHITE, rng, count=7)
        elif kind == "belly_heart":
            F.belly_mark(fig, g, "heart", (255, 150, 170))
        elif kind == "belly_star":
            F.belly_mark(fig, g, "star", (255, 230, 120))
        elif kind == "stripes_soft":
            F.stripes(fig, g, pal["dark"], count=3, slant=0.15, alpha=90)
        elif kind == "freckles":
            F.freckles(fig, g, pal["dark"])


def _zzz(fig, g):
    layer = P.blank(fig.size)
    for k, (x, y, s) in enumerate([(0.75, -0.35, 0.22), (1.0, -0.7, 0.16)]):
        px, py, ps = g.cx + x * g.a, g.top + y * g.b, s * g.a
        m = fig.mask(lambda d: d.line([(px - ps, py - ps), (px + ps, py - ps), (px - ps, py + ps), (px + ps, py + ps)],
                                      fill=255, width=int(ps * 0.35), joint="curve"))
        P.paste(layer, P.outline_layer(m, 8, (90, 100, 160)))
        P.paste(layer, P.fill(m, WHITE))
    fig.over.append(layer)


def _extras(fig, g, pal, extras):
    for e in extras:
        if e[0] == "zzz":
            _zzz(fig, g)
        elif e[0] == "comet_tail":
            m = fig.mask(lambda d: d.polygon([(g.cx - g.a * 0.4, g.cy - g.b * 0.6), (g.cx - g.a * 1.35, g.top - g.b * 0.5),
                                              (g.cx - g.a * 0.9, g.cy + g.b * 0.2)], fill=255))
            fig.under.append(P.fill(P.soften(m, 30), mix(pal["accent"], WHITE, 0.3), 200))
        elif e[0] == "sun_rays":
            F.aura(fig, g, (255, 170, 60), rays=16, strength=0.7)


ORNAMENTS = {"tiara", "ribbon", "ribbon_big", "flower", "flower_big", "antenna"}


def _head_feature(fig, g, pal, kind, row):
    if kind == "glasses":
        F.glasses(fig, g, pal)
    elif kind == "whiskers":
        F.whiskers(fig, g, pal["line"])
    elif kind == "beak":
        F.beak(fig, g)
    elif kind == "band":
        F.band(fig, g, pal)
    elif kind == "headband":
        F.headband(fig, g, pal)
    elif kind == "monocle":
        F.monocle(fig, g, pal)
    elif kind == "tiara":
        F.tiara(fig, g)
    elif kind == "ribbon":
        F.ribbon(fig, g)
    elif kind == "ribbon_big":
        F.ribbon(fig, g, color=(170, 140, 255), x=0.0, y=0.0)
    elif kind == "flower":
        F.flower(fig, g)
    elif kind == "flower_big":
        F.flower(fig, g, color=(255, 180, 210), x=-0.55, y=0.1, size=1.5)
    elif kind == "scarf":
        F.band(fig, g, pal, color=SCARVES[row.number % len(SCARVES)], knot=False, tails=True, y=1.42)
    elif kind == "bowtie":
        F.ribbon(fig, g, color=SCARVES[(row.number + 2) % len(SCARVES)], x=0.0, y=1.62)
    elif kind == "antenna":
        F.antenna(fig, g, pal)


def paint_player(row, style=None):
    dz = design_player(row, style)
    rng = random.Random(row.number)
    pal = _palette(row, dz)
    fig = Figure(pal, line_width=22, size=WORK)
    fig.enemy = False
    g = _geometry(dz, False)
    fig.under.append(_shadow(fig, g))
    for f in dz.back:
        _back_feature(fig, g, pal, f, rng)
    body = body_mask(fig.size, dz.body, g, rng)
    fig.body_mask = body
    fig.round_part(body, pal["base"], pal["light"], pal["dark"])
    _marks(fig, g, pal, dz.marks, rng)
    faces.friendly(fig, g, dz.eyes, dz.mouth, pal["dark"], eye_scale=dz.eye_scale)
    for f in dz.head:
        if f[0] not in ORNAMENTS:
            _head_feature(fig, g, pal, f[0], row)
    hat = dz.top in HATS or dz.top in ("helmet", "hood_light", "icicles")
    if dz.emblem and not hat:
        centred = (dz.crown is not None and dz.crown[2] == 0.0) or any(f[0] in ("tiara", "ribbon_big")
                                                                         for f in dz.head)
        if dz.top is None or dz.top in ("halo",):
            _emblem(fig, g, pal, row.attribute, dx=-0.42 if centred else 0.0)
    if dz.top:
        _top(fig, g, pal, dz.top, row)
    for f in dz.head:
        if f[0] in ORNAMENTS:
            _head_feature(fig, g, pal, f[0], row)
    if dz.crown:
        size, tilt, x = dz.crown
        y = g.top + g.b * (0.16 if x else 0.1)
        F.crown(fig, g, size=size, tilt=tilt, x=x, y=y)
    for f in dz.front:
        if f[0] == "shield":
            I.shield(fig, g, pal, side=-1, face=mix(pal["base"], WHITE, 0.2))
        elif f[0] == "pompoms":
            I.pompoms(fig, g, pal, color=POMPOMS[row.attribute])
        elif f[0] == "nubs":
            I.nub(fig, g, pal, -1)
            I.nub(fig, g, pal, 1, raised=row.rule % 2 == 1)
    if dz.item:
        _item(fig, g, pal, dz.item, 1)
    _extras(fig, g, pal, dz.extras)
    _sparkles(fig, g, dz.sparkles, rng)
    return _frame(fig, glow=dz.glow)


def paint_enemy(row):
    dz = design_enemy(row)
    rng = random.Random(row.number)
    pal = _palette(row, dz)
    fig = Figure(pal, line_width=22, size=WORK)
    fig.enemy = True
    g = _geometry(dz, True)
    fig.under.append(_shadow(fig, g))
    feats = list(dz.feats)
    boss = dz.boss
    names = {f[0] for f in feats}
    if boss == 2:
        F.aura(fig, g, BOSS_AURA[row.attribute], rays=10, strength=1.3)
        if "cape" not in names and dz.body not in ("cone", "dune", "urchin"):
            feats.insert(0, ("cape",))
        if "horns" not in names and not names & BOSS_OWN_TOP and row.number % 2 == 0:
            feats.insert(0, ("horns", "curled" if row.number % 4 == 0 else "big", (250, 236, 210)))
    for f in feats:
        _back_feature(fig, g, pal, f, rng)
    body = body_mask(fig.size, dz.body, g, rng)
    fig.body_mask = body
    fig.round_part(body, pal["base"], pal["light"], pal["dark"], gloss=0.35)
    _enemy_marks(fig, g, pal, feats, rng)
    fg = copy(g)
    fg.cx = g.cx - g.a * 0.1
    if ("frog_eyes",) in feats:
        _frog_eyes(fig, g, pal)
    if ("star_eyes",) in feats:
        faces.grumpy(fig, fg, "glow", "zigzag", pal, eye_color=(255, 250, 160), eye_scale=1.2)
    elif dz.body == "bug":
        hg = Geometry(g.cx - g.a * 0.55, g.cy + g.b * 0.18, g.a * 0.78, g.b * 0.75)
        faces.grumpy(fig, hg, dz.eyes, dz.mouth, pal)
    else:
        faces.grumpy(fig, fg, dz.eyes, dz.mouth, pal, eye_scale=1.1 if boss == 2 else 1.0)
    for f in feats:
        _enemy_head(fig, g, pal, f, rng)
    if boss == 2 and not names & BOSS_OWN_TOP:
        big = row.number % 2 == 1 or dz.body == "urchin"
        F.crown(fig, g, size=1.25 if big else 0.9, color=(240, 190, 70), gem=BOSS_GEM[row.attribute],
                y=g.top + g.b * (0.1 if big else 0.16), points=7 if big else 5)
    elif boss == 1 and not any(f[0] in ("helmet_dark", "witch_hat", "mushroom", "nightcap") for f in feats):
        F.crown(fig, g, size=0.5, color=(230, 180, 70), gem=(160, 40, 160), tilt=18, x=-0.3,
                y=g.top + g.b * 0.18)
    for f in feats:
        _enemy_front(fig, g, pal, f)
    if boss:
        _scar(fig, g, pal)
    # A dark rim of gloom marks every enemy, even at battle size on a bright field.
    return _frame(fig, glow=(170, 40, 90) if boss == 2 else GLOOM)


def _shadow(fig, g):
    m = P.ellipse_mask(fig.size, (g.cx - g.a * 0.85, g.bottom - 26, g.cx + g.a * 0.85, g.bottom + 44))
    return P.fill(P.soften(m, 16), (60, 40, 60), 70)


def _sparkles(fig, g, count, rng):
    spots = [(-1.15, -0.75, 0.16), (1.2, -0.95, 0.13), (-1.25, 0.35, 0.11)]
    for x, y, r in spots[:count]:
        F.sparkle(fig, g.cx + x * g.a, g.top + (y + 0.8) * g.b, r * g.a)


def _frog_eyes(fig, g, pal):
    for side in (-1, 1):
        x, y = g.cx + side * g.a * 0.45 - g.a * 0.1, g.top + g.b * 0.05
        r = g.a * 0.25
        m = P.ellipse_mask(fig.size, (x - r, y - r, x + r, y + r))
        fig.round_part(m, pal["base"], pal["light"], pal["dark"], inner_line=14, highlight=False)


def _enemy_marks(fig, g, pal, feats, rng):
    names = {f[0] for f in feats}
    if "cracks" in names:
        F.cracks(fig, g, pal["line"], rng)
    if "lava_cracks" in names:
        F.cracks(fig, g, (255, 140, 40), rng)
        F.cracks(fig, g, (255, 200, 80), rng)
    if "bandages" in names:
        F.stripes(fig, g, (240, 232, 210), count=4, slant=0.4, alpha=235)
    if "penguin" in names:
        F.belly(fig, g, (245, 245, 250))
    if "needles" in names:
        m = P.new_mask(fig.size)
        d = ImageDraw.Draw(m)
        for _ in range(14):
            x = g.cx + rng.uniform(-0.8, 0.8) * g.a
            y = g.cy + rng.uniform(-0.6, 0.8) * g.b
            d.line([(x - 10, y - 10), (x + 10, y + 10)], fill=255, width=7)
            d.line([(x + 10, y - 10), (x - 10, y + 10)], fill=255, width=7)
        fig.layers.append(P.fill(P.intersect(m, P.shrink(fig.body_mask, 10)), (240, 240, 200), 220))
    if "sand_swirl" in names:
        F.stripes(fig, g, pal["light"], count=3, slant=-0.2, alpha=120)
    if not names.intersection({"cracks", "lava_cracks", "bandages", "penguin", "needles"}):
        if rng.random() < 0.5:
            F.spots(fig, g, pal["dark"], rng, count=4)


def _enemy_head(fig, g, pal, f, rng):
    kind = f[0]
    if kind == "leaf":
        F.leaf_sprout(fig, g, pal, color=(90, 150, 70), tilt=0.15)
    elif kind == "mushroom":
        F.mushroom_cap(fig, g, pal, color=(150, 60, 120), spots=(230, 220, 170))
    elif kind == "nightcap":
        F.nightcap(fig, g, pal, color=(90, 90, 150))
    elif kind == "flame_top":
        F.flame_tuft(fig, g.cx, g.top + g.b * 0.05, g.a * 0.42, pal, color=(255, 110, 60), inner=(255, 210, 90))
    elif kind == "icicles":
        F.icicles(fig, g, pal)
    elif kind == "snow_cap":
        m = fig.mask(lambda d: d.chord((g.cx - g.a * 0.8, g.top - g.b * 0.15, g.cx + g.a * 0.8, g.top + g.b * 0.7),
                                       180, 360, fill=255))
        fig.round_part(P.grow(P.shrink(m, 14), 14), WHITE, WHITE, (200, 220, 240), inner_line=12)
    elif kind == "helmet_dark":
        F.helmet(fig, g, pal, color=(150, 150, 170), plume=(120, 40, 60))
    elif kind == "witch_hat":
        F.witch_hat(fig, g, pal, color=(50, 34, 74), band=(200, 60, 90))
    elif kind == "branches":
        F.branches(fig, g, pal, wood=(110, 80, 60), leaf=(70, 120, 60))
    elif kind == "crown_boss":
        F.crown(fig, g, size=1.0, color=(240, 190, 70), gem=(90, 200, 120), y=g.top + g.b * 0.2, x=-0.1)
    elif kind == "lava_top":
        top = g.top + g.b * 0.02
        m = fig.mask(lambda d: d.ellipse((g.cx - g.a * 0.45, top - g.b * 0.12, g.cx + g.a * 0.45, top + g.b * 0.12),
                                         fill=255))
        fig.solid(m, (255, 150, 50), silhouette=False)
        F.flame_tuft(fig, g.cx, top, g.a * 0.5, pal, color=(255, 100, 40), inner=(255, 220, 100))
    elif kind == "thorns":
        vine = [(g.left, g.cy + g.b * 0.25), (g.cx, g.cy - g.b * 0.1), (g.right, g.cy + g.b * 0.35)]
        m = fig.mask(lambda d: P.thick_curve(d, vine, g.a * 0.08))
        pts = P.bezier(vine, 9)[1:-1]
        m = P.union(m, fig.mask(lambda d: [d.polygon([(x - g.a * 0.06, y), (x, y - g.b * 0.16), (x + g.a * 0.06, y)],
                                                     fill=255) for x, y in pts]))
        fig.solid(P.intersect(m, P.grow(fig.body_mask, 24)), (70, 110, 50), silhouette=False)
    elif kind == "smoke":
        for (x, y, r) in [(-0.7, -0.9, 0.2), (-0.3, -1.15, 0.15), (0.05, -1.3, 0.1)]:
            cx, cy, rr = g.cx + x * g.a, g.top + (y + 0.8) * g.b, r * g.a
            fig.over.append(P.fill(P.ellipse_mask(fig.size, (cx - rr, cy - rr, cx + rr, cy + rr)), (180, 170, 190),
                                   200))


def _enemy_front(fig, g, pal, f):
    kind = f[0]
    if kind == "claws":
        I.claws(fig, g, pal)
    elif kind == "cactus_arms":
        I.cactus_arms(fig, g, pal)
    elif kind == "twig_arms":
        I.twig_arms(fig, g, pal)
    elif kind == "big_arms":
        I.big_arms(fig, g, pal)
    elif kind == "flippers":
        I.flippers(fig, g, pal)
    elif kind == "penguin":
        F.beak(fig, Geometry(g.cx - g.a * 0.1, g.cy + g.b * 0.05, g.a, g.b))
    elif kind == "shield_dark":
        I.shield(fig, g, pal, side=1, face=(110, 90, 130), rim=(170, 150, 120))
    elif kind == "spear_enemy":
        I.spear(fig, g, pal, side=-1, head=(190, 190, 210), shaft=(90, 70, 70))
    elif kind == "sword_enemy":
        I.sword(fig, g, pal, side=-1, blade=(255, 170, 110), hilt=(120, 60, 60))
    elif kind == "wand_enemy":
        I.star_wand(fig, g, pal, side=-1, star=(200, 90, 220), stick=(90, 60, 80))
    elif kind == "scepter":
        I.scepter(fig, g, pal, side=-1, gem=(150, 40, 200))
    elif kind == "bubbles":
        F.bubbles(fig, g, pal, random.Random(int(g.a)), count=4)


def _scar(fig, g, pal):
    x, y = g.cx + g.a * 0.45, g.cy - g.b * 0.35
    m = fig.mask(lambda d: (d.line([(x - 30, y - 40), (x + 30, y + 40)], fill=255, width=12),
                            d.line([(x - 22, y + 4), (x + 10, y - 22)], fill=255, width=9),
                            d.line([(x - 6, y + 26), (x + 26, y + 2)], fill=255, width=9)))
    fig.layers.append(P.fill(P.intersect(m, fig.body_mask), pal["line"], 200))


def _frame(fig, glow=None):
    """Render on the roomy canvas, then fit into the final square without cutting anything off."""
    big = fig.render(out_size=WORK // P.SS, glow=glow)   # still roomy: 320 x 320
    box = big.getbbox()
    side = 256
    margin = 6
    c = WORK // P.SS // 2
    if box:
        ext = max(c - box[0], box[2] - c, c - box[1], box[3] - c) + margin
        side = max(256, int(math.ceil(ext * 2)))
    crop = big.crop((c - side // 2, c - side // 2, c - side // 2 + side, c - side // 2 + side))
    if side != 256:
        crop = crop.convert("RGBa").resize((256, 256), Image.LANCZOS).convert("RGBA")
    return crop


def paint(row, style=None):
    return paint_enemy(row) if row.enemy else paint_player(row, style)
