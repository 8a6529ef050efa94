#!/usr/bin/env python3
"""Draws every picture of the game into assets/ and lists them in docs/ART.md.

    python3 tools/art/generate.py [--only characters,ui,effects,backgrounds,gacha] [--jobs N]

Deterministic: fixed seeds, no timestamps, so a rerun writes the same bytes. Needs python3-pil
and fonts-noto-cjk (Debian). Character pictures follow the rows of the character table.
"""
import argparse
import hashlib
import io
import os
import sys
from multiprocessing import Pool

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
ASSETS = os.path.join(ROOT, "assets")
ART_DOC = os.path.join(ROOT, "docs", "ART.md")

from artlib import backgrounds, characters, effects, gacha, icons, roster, shop, ui  # noqa: E402
from artlib import paint as P  # noqa: E402
from artlib import text as T  # noqa: E402
from artlib.canvas import Canvas  # noqa: E402
from artlib.palette import WHITE  # noqa: E402

ATTRIBUTES = ["fire", "water", "tree", "light", "darkness"]
ROLE_NAMES = {
    "plain": "plain hits", "pierce": "ignores defence", "reaper": "instant kill", "hunter": "boss hunter",
    "mana": "adds mana", "slow": "slows", "stop": "stops", "push": "pushes back", "defdown": "lowers defence",
    "idle": "no attack", "sup_atk": "supports attack", "sup_speed": "supports attack speed",
    "sup_crit": "supports critical chance", "sup_critdmg": "supports critical damage",
}
LIST_BEGIN = "<!-- generated list: begin -->"
LIST_END = "<!-- generated list: end -->"


class Catalog:
    """Saves pictures and remembers what each one is for, for docs/ART.md."""

    def __init__(self, assets):
        self.assets = assets
        self.entries = []

    def save(self, path, img, purpose, section, slice_border=None, tint=False):
        full = os.path.join(self.assets, path + ".png")
        os.makedirs(os.path.dirname(full), exist_ok=True)
        buf = io.BytesIO()
        img.save(buf, format="PNG", optimize=True)
        data = buf.getvalue()
        old = open(full, "rb").read() if os.path.exists(full) else None
        if old != data:
            with open(full, "wb") as f:
                f.write(data)
        self.entries.append(dict(path=path, size=img.size, purpose=purpose, section=section,
                                 slice=slice_border, tint=tint, bytes=len(data),
                                 digest=hashlib.sha1(data).hexdigest()))
        return img


# --- characters --------------------------------------------------------------------------------

def _paint_row(job):
    row, style = job
    img = characters.paint(row, style)
    return row.number, img.tobytes(), img.size


def make_characters(cat, rows, jobs):
    styles = characters.assign_styles(rows)
    with Pool(jobs) as pool:
        done = pool.map(_paint_row, [(r, styles.get(r.number)) for r in rows], chunksize=1)
    from PIL import Image
    pictures = {}
    for number, data, size in sorted(done):
        img = Image.frombytes("RGBA", size, data)
        row = rows[number]
        name = row.name_en or "row %d" % number
        attribute = ATTRIBUTES[row.attribute] if 0 <= row.attribute < 5 else "?"
        if row.enemy:
            kind = {0: "enemy", 1: "enemy, also a boss", 2: "boss"}[row.boss_tier]
            what = "%s (%s): %s" % (kind, attribute, name)
        else:
            what = "%s, %d★, %s: %s" % (attribute, row.rarity + 1, ROLE_NAMES.get(row.role, row.role), name)
        cat.save("CharacterImage/chara_%03d" % number, img, what, "Characters")
        pictures[number] = img
    digests = [e["digest"] for e in cat.entries if e["section"] == "Characters"]
    if len(set(digests)) != len(digests):
        raise SystemExit("two character pictures came out identical")
    for e, number in zip([e for e in cat.entries if e["section"] == "Characters"], sorted(pictures)):
        _check_edges(pictures[number], e["path"])
    return pictures


def _check_edges(img, path):
    """A character must never touch its picture's border: that would be a cut-off."""
    a = img.getchannel("A")
    w, h = img.size
    for box in ((0, 0, w, 1), (0, h - 1, w, h), (0, 0, 1, h), (w - 1, 0, w, h)):
        if a.crop(box).getextrema()[1] > 8:
            raise SystemExit("%s touches its border" % path)


# --- title -------------------------------------------------------------------------------------

def title_logo(ja, pictures):
    w, h = 1100, 620
    c = Canvas(w, h, k=1)
    big = T.lettering("ふわりん" if ja else "Fuwarin", 230 if ja else 240,
                      [(255, 140, 180), (255, 190, 100), (120, 200, 250), (150, 220, 130), (190, 150, 240),
                       (255, 140, 180), (255, 190, 100)], outline=(140, 60, 110), bounce=1.0, tilt=5,
                      spacing=-0.02)
    small = T.lettering("ディフェンス" if ja else "DEFENSE", 110, [(255, 255, 255)], outline=(140, 60, 110),
                        rim=(255, 170, 200), bounce=0.3, tilt=0, spacing=0.04 if not ja else 0.0)
    big = T.fit(big, w - 40, 330)
    small = T.fit(small, w - 260, 150)
    # a soft cloud behind the letters, fading out well inside the picture
    parts = [c.ellipse((150, 170, w - 150, h - 110))]
    for x, y, r in ((250, 260, 110), (430, 200, 120), (670, 200, 120), (850, 260, 110), (550, 400, 130)):
        parts.append(c.circle(x, y, r))
    c.fill(c.soften(P.union(*parts), 40), WHITE, 150)
    for number, (x, y, s) in zip((20, 60, 80, 0, 40), ((40, 330, 220), (860, 330, 220), (170, 0, 170), (760, 0, 170),
                                                        (470, 440, 180))):
        pic = pictures.get(number)
        if pic is not None:
            c.paste_image(pic.resize((s, s), resample=3), x, y)
    c.paste_image(big, (w - big.width) / 2, 90)
    c.paste_image(small, (w - small.width) / 2, 90 + big.height - 10)
    return c.finish()


def app_icon(pictures):
    size = 512
    c = Canvas(size, size, k=2)
    bg = c.rrect((0, 0, size, size), 110)
    c.gradient(bg, (255, 210, 230), (190, 220, 255))
    c.fill(c.soften(c.circle(256, 300, 200), 40), WHITE, 160)
    pic = pictures.get(0)
    if pic is not None:
        c.paste_image(pic.resize((440, 440), resample=3), 36, 50)
    return c.finish()


def summon_empty(size=168):
    """An open deck place of the summon bar: a quiet dashed frame, so it never reads as a lock."""
    c = Canvas(size, size)
    m = c.rrect((5, 5, size - 5, size - 5), 38)
    c.fill(c.shrink(m, 4), (150, 124, 140), 22)
    rim = P.subtract(m, c.shrink(m, 5))
    segs = c.mask(lambda d, k: [d.pieslice((-size * k, -size * k, 2 * size * k, 2 * size * k), a, a + 6, fill=255)
                                for a in range(0, 360, 12)])
    c.fill(P.intersect(rim, segs), (176, 150, 162), 230)
    return c.finish()


# --- groups ---------------------------------------------------------------------------------------

def make_ui(cat, pictures):
    sec = "Title and screens"
    for ja in (True, False):
        cat.save("UI/title_logo" + ("" if ja else "_en"), title_logo(ja, pictures),
                 "the title logo (%s)" % ("Japanese" if ja else "English"), sec)
    cat.save("UI/app_icon", app_icon(pictures), "application and window icon", sec)
    sec = "Currencies and small icons"
    cat.save("UI/icon_gold", icons.coin(), "currency 0: gold", sec)
    cat.save("UI/icon_crystal", icons.crystal(), "currency 1: crystals", sec)
    cat.save("UI/icon_expmeet", icons.expmeet(), "currency 2: experience material", sec)
    cat.save("UI/icon_mana", icons.mana_drop(), "mana (summon bar, costs)", sec)
    cat.save("UI/icon_life", icons.heart(), "a life left (battle header)", sec)
    cat.save("UI/icon_life_empty", icons.heart(empty=True), "a life lost", sec)
    cat.save("UI/icon_star", icons.star(), "a rarity star, lit", sec)
    cat.save("UI/icon_star_empty", icons.star(empty=True), "a rarity star, unlit", sec)
    for level in range(5):
        cat.save("UI/fusion%d" % level, icons.fusion_badge(level),
                 "fusion badge, level %d%s" % (level, " (blank: an unfused unit shows none)" if level == 0 else ""), sec)
    names = ["fire", "water", "tree", "light", "darkness"]
    for a in range(5):
        cat.save("UI/icon_attr%d" % a, icons.attribute_icon(a), "attribute %d: %s" % (a, names[a]), sec)
    for a in range(5):
        cat.save("UI/mark_attr%d" % a, icons.attribute_mark(a),
                 "attribute %d's shape mark (%s), for colour-blind players" % (a, icons.MARK_SHAPES[a]), sec)
    for kind, what in (("atk", "attack"), ("speed", "attack speed"), ("crit", "critical chance"),
                       ("critdmg", "critical damage")):
        cat.save("UI/icon_bonus_" + kind, icons.bonus_icon(kind), "battle bonus display: " + what, sec)
    sym = [("pause", "pause button"), ("speed", "battle speed button"), ("close", "close button"),
           ("left", "previous (map change arrow)"), ("right", "next (map change arrow)"),
           ("gear", "settings"), ("sort", "sort button"), ("lock", "locked deck slot"), ("share", "share post"),
           ("plus", "level-up / add"), ("up", "level up, upgrade"), ("trophy", "ranking")]
    for kind, what in sym:
        name = "icon_settings" if kind == "gear" else "icon_rank" if kind == "trophy" else "icon_" + kind
        color = (255, 160, 190) if kind not in ("lock",) else (190, 184, 196)
        line = (160, 70, 110) if kind != "lock" else (110, 100, 120)
        cat.save("UI/" + name, icons.ui_symbol(kind, color=color, line=line), what, sec)
    for kind, what in (("party", "party"), ("gacha", "gacha"), ("map", "world map"), ("mugen", "infinite mode"),
                       ("shop", "shop")):
        cat.save("UI/tab_" + kind, icons.tab_icon(kind), "footer tab: " + what, sec)
    cat.save("UI/icon_present", icons.present(), "presents", sec)
    cat.save("UI/icon_training", icons.training(), "basic training", sec)
    cat.save("UI/icon_itembox", icons.item_box(), "the item box (party screen button)", sec)
    make_shop_and_training(cat)

    sec = "Panels, buttons and bars (nine-slice)"
    for name, color in ui.BUTTON_COLORS.items():
        cat.save("UI/button_" + name, ui.button(color), "button, %s" % name, sec, slice_border=48)
    cat.save("UI/panel", ui.panel(), "white rounded panel", sec, slice_border=64)
    cat.save("UI/panel_cream", ui.panel(fill=(255, 248, 236), rim=(240, 214, 190)), "cream panel (lists, rows)", sec,
             slice_border=64)
    cat.save("UI/panel_pink", ui.panel(fill=(255, 232, 240), rim=(242, 160, 190)), "pink panel (highlights)", sec,
             slice_border=64)
    cat.save("UI/panel_dark", ui.panel(fill=(60, 44, 70), rim=(120, 96, 130), shadow=False),
             "dark panel (pause, cautions over the field)", sec, slice_border=64)
    cat.save("UI/ribbon_header", ui.ribbon_header(), "title ribbon of a panel", sec, slice_border=60)
    cat.save("UI/text_window", ui.text_window(), "story and message window", sec, slice_border=80)
    cat.save("UI/bar_back", ui.bar_back(), "bar background (HP, mana, progress)", sec, slice_border=18)
    cat.save("UI/bar_fill", ui.bar_fill(), "bar fill, white: tint it (enemy HP by attribute)", sec,
             slice_border=18, tint=True)
    cat.save("UI/mana_fill", ui.mana_fill(), "mana bar fill", sec, slice_border=18)
    cat.save("UI/page_dot", ui.page_dot(), "deck page dot, white: tint it", sec, tint=True)
    cat.save("UI/cost_chip", ui.cost_chip(), "summon-cost backing", sec)
    cat.save("UI/summon_empty", summon_empty(), "an open deck place of the summon bar with no character", sec)
    cat.save("UI/cool_cover", ui.cool_cover(), "cool-down cover of a summon button (fill amount)", sec,
             slice_border=40)
    cat.save("UI/badge_plus", ui.plus_badge(), "duplicate badge behind \"+n\"", sec, slice_border=30)
    cat.save("UI/badge_max", ui.plus_badge(gold=True), "duplicate badge behind \"極\" (100 copies)", sec,
             slice_border=30)

    sec = "World map and battle field"
    for n in range(8):
        cat.save("UI/stage_frame%d" % n, ui.stage_frame(n), "stage button frame of map %d" % n, sec)
    cat.save("UI/slot_frame", ui.slot_frame(), "an empty battle slot", sec)
    cat.save("UI/slot_frame_deck", ui.slot_frame(deck=True), "a deck slot of the party screen", sec)
    cat.save("UI/path", ui.path_strip(), "enemy path, one leg: stretch along the leg", sec, slice_border=56)
    cat.save("UI/path_tile", ui.path_tile(), "enemy path texture, tileable", sec)
    cat.save("UI/path_spawn", ui.path_end("spawn"), "where enemies appear (path point 0)", sec)
    cat.save("UI/path_goal", ui.path_end("goal"), "the goal the enemies walk to (path point 3)", sec)
    cat.save("UI/result_win", ui.result_ribbon(True), "result ribbon behind the victory text", sec)
    cat.save("UI/result_lose", ui.result_ribbon(False), "result ribbon behind the defeat text", sec)
    cat.save("UI/mugen_banner", effects.mugen_banner(), "band behind the infinite-stage banner text", sec)
    for ja in (True, False):
        cat.save("UI/boss_warning" + ("" if ja else "_en"), effects.boss_warning(ja),
                 "boss warning banner (%s)" % ("Japanese" if ja else "English"), sec)


def make_shop_and_training(cat):
    sec = "Shop and basic training"
    for n in range(4):
        cat.save("UI/shop_gold%d" % n, shop.gold_offer(n), "shop: gold offer %d (a larger heap each)" % n, sec)
    for n in range(4):
        cat.save("UI/shop_expmeet%d" % n, shop.expmeet_offer(n),
                 "shop: experience offer %d (a larger heap each)" % n, sec)
    for kind, what in (("damage", "0: damage %"), ("attack", "1: flat attack"), ("speed_rate", "2: speed %"),
                       ("speed", "3: flat speed")):
        cat.save("UI/kiso_" + kind, shop.training_icon(kind), "basic training " + what, sec)


def make_effects(cat):
    sec = "Effects"
    cat.save("Effect/range_circle", effects.range_circle(),
             "range circle: the ring fills the square exactly, so scale r shows a diameter of r", sec)
    cat.save("Effect/bullet", effects.bullet(), "bullet, white: tinted with the attribute colour", sec, tint=True)
    cat.save("Effect/bullet_core", effects.bullet_core(), "bullet's white centre, drawn untinted over the bullet", sec)
    cat.save("Effect/bullet_star", effects.bullet_star(), "bullet, star shape, white: tinted", sec, tint=True)
    cat.save("Effect/hit", effects.hit_spark(), "plain hit spark, white: tint it", sec, tint=True)
    cat.save("Effect/hit_critical", effects.hit_critical(), "critical hit spark: a golden star burst", sec)
    for kind, n in (("defdown", 0), ("slow", 1), ("stop", 2), ("pushback", 3)):
        cat.save("Effect/hit_" + kind, effects.hit_effect(kind), "hit effect %d: %s" % (n, kind), sec)
    cat.save("Effect/fusion", effects.fusion(), "fusion burst at the receiving slot", sec)
    cat.save("Effect/summon", effects.summon(), "pop ring of a newly placed unit", sec)
    cat.save("Effect/death", effects.death(), "enemy defeated: a poof", sec)
    cat.save("Effect/damage_flash", effects.damage_flash(), "red edge flash when an enemy reaches the goal", sec)
    cat.save("Effect/mana_gain", effects.mana_gain(), "sparkle on a visible mana gain", sec)
    cat.save("Effect/levelup", effects.levelup_rays(), "level-up burst behind the character", sec)
    cat.save("Effect/warp", effects.warp(), "gacha warp swirl", sec)
    cat.save("Effect/chest_open", effects.chest_open(), "a chest opening", sec)
    cat.save("Effect/stripe_white", effects.stripe((255, 255, 255)), "strobe band, white", sec)
    cat.save("Effect/stripe_black", effects.stripe((20, 16, 24)), "strobe band, black", sec)
    for ja in (True, False):
        suffix = "" if ja else "_en"
        lang = "Japanese" if ja else "English"
        cat.save("Effect/battle_start" + suffix, effects.battle_start(ja), "battle start caption (%s)" % lang, sec)
        cat.save("Effect/levelup_text" + suffix, effects.level_up(ja), "level-up caption (%s)" % lang, sec)


BACKGROUNDS = [("Background/map%d" % n, "map %d: %s" % (n, name)) for n, name in enumerate(
    ["Breezy Meadow", "Glimmer Lake", "Drowsy Forest", "Sunny Dunes", "Frost Canyon", "Ember Peak",
     "Starlit Ruins", "Dusk Castle"])] + [("Background/mugen", "infinite mode battles"),
                                         ("Background/title", "the Title scene"),
                                         ("Background/home", "Home screens (party, gacha, shop)")]


def _paint_background(i):
    if i < 8:
        img = backgrounds.map_background(i)
    else:
        img = [backgrounds.mugen_background, backgrounds.title_background, backgrounds.home_background][i - 8]()
    return i, img.mode, img.size, img.tobytes()


def make_backgrounds(cat, jobs):
    from PIL import Image
    with Pool(jobs) as pool:
        done = pool.map(_paint_background, range(len(BACKGROUNDS)), chunksize=1)
    for i, mode, size, data in sorted(done):
        path, purpose = BACKGROUNDS[i]
        cat.save(path, Image.frombytes(mode, size, data), purpose, "Backgrounds")


def make_gacha(cat, rows, pictures):
    sec = "Gacha and items"
    for n in range(5):
        cat.save("Gatya/chest%d" % n, gacha.chest(n), "chest image %d" % n, sec)
    for number in roster.gacha_groups(rows, ASSETS):
        pool = [r for r in rows if not r.enemy and number in r.groups and r.number in pictures]
        pool.sort(key=lambda r: (-r.rarity, r.number))
        chosen = []
        for r in pool:           # the rarest first, one per attribute while the pool allows
            if len(chosen) < 3 and r.attribute not in {c.attribute for c in chosen}:
                chosen.append(r)
        chosen += [r for r in pool if r not in chosen][:3 - len(chosen)]
        picked = [pictures[r.number] for r in chosen]
        order = picked[1:3] + picked[:1]  # the rarest stands in the middle, in front
        cat.save("Gatya/group%d" % number, gacha.group_picture(number, order), "gacha group %d" % number, sec)
    names = ["Power Cookie", "Mana Drop", "Cotton Candy of Life", "Fusion Bell"]
    for n in range(4):
        cat.save("Item/item%d" % n, icons.item_icon(n), "battle item %d: %s" % (n, names[n]), sec)


# --- the list in docs/ART.md --------------------------------------------------------------------

def write_list(cat):
    lines = [LIST_BEGIN, ""]
    sections = []
    for e in cat.entries:
        if e["section"] not in sections:
            sections.append(e["section"])
    for sec in sections:
        lines += ["### " + sec, ""]
        entries = [e for e in cat.entries if e["section"] == sec]
        if sec == "Characters":
            first, last = entries[0]["path"], entries[-1]["path"]
            lines += ["`%s` … `%s`: %d pictures, %d × %d, one per row of the character table." % (
                first, last, len(entries), entries[0]["size"][0], entries[0]["size"][1]), ""]
            lines += ["| Picture | What |", "|---|---|"]
            for e in entries:
                lines.append("| `%s` | %s |" % (e["path"], e["purpose"]))
            lines.append("")
            continue
        lines += ["| Picture | Size | Nine-slice border | What |", "|---|---|---|---|"]
        for e in entries:
            sl = str(e["slice"]) if e["slice"] else ""
            lines.append("| `%s` | %d × %d | %s | %s |" % (e["path"], e["size"][0], e["size"][1], sl, e["purpose"]))
        lines.append("")
    total = sum(e["bytes"] for e in cat.entries)
    lines += ["%d pictures, %.1f MB." % (len(cat.entries), total / 1e6), "", LIST_END]
    block = "\n".join(lines)
    doc = open(ART_DOC, encoding="utf-8").read() if os.path.exists(ART_DOC) else ""
    if LIST_BEGIN in doc and LIST_END in doc:
        head, rest = doc.split(LIST_BEGIN, 1)
        tail = rest.split(LIST_END, 1)[1]
        doc = head + block + tail
    else:
        doc = doc.rstrip() + "\n\n## Pictures\n\n" + block + "\n"
    with open(ART_DOC, "w", encoding="utf-8") as f:
        f.write(doc)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--only", default="characters,ui,effects,backgrounds,gacha")
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    ap.add_argument("--no-doc", action="store_true", help="do not rewrite the list in docs/ART.md")
    ap.add_argument("--out", default=ASSETS, help="where the pictures go (default: assets/)")
    args = ap.parse_args()
    only = set(args.only.split(","))
    rows = roster.load(ASSETS)
    cat = Catalog(args.out)
    pictures = {}
    if only & {"characters", "ui", "gacha"}:
        if "characters" in only:
            pictures = make_characters(cat, rows, args.jobs)
        else:
            from PIL import Image
            for r in rows:
                p = os.path.join(args.out, "CharacterImage", "chara_%03d.png" % r.number)
                if os.path.exists(p):
                    pictures[r.number] = Image.open(p).convert("RGBA")
    if "ui" in only:
        make_ui(cat, pictures)
    if "effects" in only:
        make_effects(cat)
    if "backgrounds" in only:
        make_backgrounds(cat, args.jobs)
    if "gacha" in only:
        make_gacha(cat, rows, pictures)
    full = only == {"characters", "ui", "effects", "backgrounds", "gacha"}
    if full and not args.no_doc:
        write_list(cat)
    total = sum(e["bytes"] for e in cat.entries)
    print("%d pictures, %.1f MB" % (len(cat.entries), total / 1e6))


if __name__ == "__main__":
    main()
