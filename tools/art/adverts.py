#!/usr/bin/env python3
"""Draws the house adverts of our advert service into server/adverts/, with its manifest.json.

    python3 tools/art/adverts.py [--out DIR]

House adverts tell players of the game's own features and events, in Japanese and English: two
banners and two interstitials per language. Deterministic like generate.py: a rerun writes the
same bytes. Needs python3-pil and fonts-noto-cjk (Debian), and the character pictures in assets/.
"""
import argparse
import io
import json
import os
import random
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
OUT = os.path.join(ROOT, "server", "adverts")
CHARACTERS = os.path.join(ROOT, "assets", "CharacterImage")
SETTINGS = os.path.join(ROOT, "assets", "Layout", "settings.json")

from PIL import Image, ImageDraw  # noqa: E402

from artlib import paint as P  # noqa: E402
from artlib import text as T  # noqa: E402
from artlib.palette import WHITE, mix  # noqa: E402

BANNER = (1242, 180)
INTERSTITIAL = (1080, 1620)
INK = (90, 60, 100)

# What each advert says and shows: the event, its colours and the characters on it.
ADVERTS = [
    dict(name="gacha_festival", link="https://fuwarin.example/news/gacha-festival", weight=3,
         title={"ja": "ガチャ祭り開催中！", "en": "Gacha Festival!"},
         line={"ja": "星5の出現率が2倍", "en": "Double the 5-star rate"},
         action={"ja": "今すぐチェック", "en": "Check it out"},
         top=(255, 214, 232), bottom=(255, 160, 200), letters=[(255, 120, 170), (255, 190, 80), (140, 170, 255)],
         cast=[12, 47, 88]),
    dict(name="infinite_ranking", link="https://fuwarin.example/news/infinite-ranking", weight=2,
         title={"ja": "無限モードで頂点へ！", "en": "Top the Infinite Ranking!"},
         line={"ja": "今週のランキング報酬を見る", "en": "See this week's ranking rewards"},
         action={"ja": "挑戦する", "en": "Take the challenge"},
         top=(214, 236, 255), bottom=(150, 190, 250), letters=[(110, 150, 245), (160, 120, 230), (90, 190, 220)],
         cast=[3, 61, 120]),
]
LANGUAGES = ["ja", "en"]


def gradient(size, top, bottom):
    return P.gradient_fill(Image.new("L", size, 255), top, bottom, (0, 0, size[0], size[1]))


def character(number, height):
    img = Image.open(os.path.join(CHARACTERS, "chara_%03d.png" % number)).convert("RGBA")
    img = img.crop(img.getbbox())
    width = max(1, round(img.width * height / img.height))
    return img.resize((width, height), Image.LANCZOS)


def sparkles(img, seed, count, color):
    """Small four-pointed stars scattered from a seed, so a rerun draws the same."""
    d = ImageDraw.Draw(img)
    w, h = img.size
    rng = random.Random(seed)
    for _ in range(count):
        x, y = rng.uniform(0, w), rng.uniform(0, h)
        r = rng.uniform(5, 18)
        d.polygon([(x, y - r), (x + r * 0.3, y - r * 0.3), (x + r, y), (x + r * 0.3, y + r * 0.3),
                   (x, y + r), (x - r * 0.3, y + r * 0.3), (x - r, y), (x - r * 0.3, y - r * 0.3)],
                  fill=tuple(color) + (190,))


def paste_centred(img, layer, cx, cy):
    img.alpha_composite(layer, (int(cx - layer.width / 2), int(cy - layer.height / 2)))


def button(label, width, height, color):
    """A drawn call-to-action button: a rounded pill with a white caption."""
    img = P.blank((width, height + 8))
    d = ImageDraw.Draw(img)
    d.rounded_rectangle((0, 8, width - 1, height + 7), radius=height // 2, fill=mix(color, INK, 0.35) + (255,))
    d.rounded_rectangle((0, 0, width - 1, height - 1), radius=height // 2, fill=tuple(color) + (255,))
    caption = T.fit(T.plain(label, height * 0.42, WHITE, outline=mix(color, INK, 0.4), outline_width=2),
                    width - height, height * 0.7)
    paste_centred(img, caption, width / 2, height / 2)
    return img


def banner(advert, language):
    w, h = BANNER
    img = gradient(BANNER, advert["top"], advert["bottom"])
    sparkles(img, 3, 24, WHITE)
    x = 16
    for number in advert["cast"][:2]:
        pic = character(number, h - 16)
        img.alpha_composite(pic, (x, 8))
        x += pic.width - 10
    title = T.fit(T.lettering(advert["title"][language], 64, advert["letters"], outline=INK),
                  w - x - 330, h - 36)
    paste_centred(img, title, x + (w - x - 300) / 2, h / 2)
    paste_centred(img, button(advert["action"][language], 260, 84, advert["letters"][0]), w - 150, h / 2)
    frame = ImageDraw.Draw(img)
    frame.rectangle((0, 0, w - 1, h - 1), outline=WHITE + (255,), width=4)
    return img


def interstitial(advert, language):
    w, h = INTERSTITIAL
    img = gradient(INTERSTITIAL, advert["top"], advert["bottom"])
    sparkles(img, 11, 60, WHITE)
    glow = P.radial_fill(INTERSTITIAL, (w / 2, h * 0.55), w * 0.55, WHITE + (200,), WHITE + (0,))
    img.alpha_composite(glow)
    title = T.fit(T.lettering(advert["title"][language], 120, advert["letters"], outline=INK, bounce=0.4),
                  w - 80, 300)
    paste_centred(img, title, w / 2, 210)
    line = T.fit(T.plain(advert["line"][language], 56, INK), w - 120, 90)
    paste_centred(img, line, w / 2, 380)
    cast = advert["cast"]
    paste_centred(img, character(cast[1], 420), w * 0.25, h * 0.58)
    paste_centred(img, character(cast[2], 420), w * 0.75, h * 0.58)
    paste_centred(img, character(cast[0], 560), w / 2, h * 0.55)
    paste_centred(img, button(advert["action"][language], 620, 150, advert["letters"][0]), w / 2, h - 200)
    frame = ImageDraw.Draw(img)
    frame.rounded_rectangle((6, 6, w - 7, h - 7), radius=48, outline=WHITE + (255,), width=12)
    return img


def save(out, name, img):
    buf = io.BytesIO()
    # The adverts are opaque: no alpha channel to send.
    img.convert("RGB").save(buf, format="PNG", optimize=True)
    data = buf.getvalue()
    path = os.path.join(out, name)
    if not os.path.exists(path) or open(path, "rb").read() != data:
        with open(path, "wb") as f:
            f.write(data)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=OUT)
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    settings = json.load(open(SETTINGS, encoding="utf-8"))
    manifest = {
        "units": [
            {"id": settings["bannerUnitId"], "kind": "banner"},
            {"id": settings["interstitialUnitId"], "kind": "interstitial"},
        ],
        "adverts": [],
    }
    for advert in ADVERTS:
        for language in LANGUAGES:
            for kind, draw in (("banner", banner), ("interstitial", interstitial)):
                name = "%s_%s_%s.png" % (advert["name"], kind, language)
                save(args.out, name, draw(advert, language))
                manifest["adverts"].append(dict(picture=name, link=advert["link"], kind=kind,
                                                language=language, weight=advert["weight"]))
    with open(os.path.join(args.out, "manifest.json"), "w", encoding="utf-8") as f:
        json.dump(manifest, f, ensure_ascii=False, indent=2)
        f.write("\n")


if __name__ == "__main__":
    main()
