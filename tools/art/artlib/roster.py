"""Who is drawn: the rows of the character table and what the pictures read from them.

The table is the source of truth. Without it (a fresh checkout that has no tables yet) a small
stand-in cast keeps the generator working; the pictures then only follow row numbers.
"""
import csv
import glob
import os
from dataclasses import dataclass, field

CHARACTER_TABLE = "Table/kalvento - character_table.csv"
MAP_TABLES = "Table/kalvento - map_table*.csv"
ROW_COUNT = 150
FIRST_ENEMY = 100

# Skill blocks, in the order of the skill table; each block's target rules run 0..9.
ROLE_BLOCKS = [
    (0, 10, "plain"), (10, 20, "pierce"), (20, 30, "reaper"), (30, 35, "hunter"),
    (35, 45, "mana"), (45, 55, "slow"), (55, 65, "stop"), (65, 75, "push"),
    (75, 85, "defdown"), (85, 86, "idle"), (86, 96, "sup_atk"), (96, 106, "sup_speed"),
    (106, 116, "sup_crit"), (116, 126, "sup_critdmg"),
]


def role_of(skill):
    for lo, hi, role in ROLE_BLOCKS:
        if lo <= skill < hi:
            return role, skill - lo
    return "plain", 0


@dataclass
class Row:
    number: int
    attribute: int
    rarity: int
    skill: int
    reach: int
    hp: int
    name: str
    name_en: str
    groups: list = field(default_factory=list)
    boss_tier: int = 0      # 0 ordinary, 1 also walks as a boss, 2 only ever a boss

    @property
    def enemy(self):
        return self.number >= FIRST_ENEMY

    @property
    def role(self):
        return role_of(self.skill)[0]

    @property
    def rule(self):
        return role_of(self.skill)[1]


def _stand_in():
    rows = []
    for n in range(ROW_COUNT):
        enemy = n >= FIRST_ENEMY
        rows.append(Row(number=n, attribute=(n // 20) % 5 if not enemy else n % 5,
                        rarity=0 if enemy else (n % 20) // 4, skill=0 if enemy else (n * 7) % 126,
                        reach=n % 5, hp=40 + (n - FIRST_ENEMY) * 30 if enemy else 100,
                        name="", name_en="", groups=[99] if enemy else [1, 2]))
    return rows


def _boss_streams(assets):
    """Character rows used by boss streams, and rows used by ordinary streams."""
    boss, ordinary = set(), set()
    for path in sorted(glob.glob(os.path.join(assets, MAP_TABLES))):
        with open(path, encoding="utf-8") as f:
            for rec in csv.DictReader(f):
                try:
                    n, b = int(rec["CharacterNumber"]), int(rec["Boss"])
                except (KeyError, ValueError):
                    continue
                (boss if b == 1 else ordinary).add(n)
    return boss, ordinary


def load(assets):
    """The 150 rows, with each enemy's boss tier taken from the map tables.

    A row is a boss when a map table uses it in a boss stream; a boss that never walks in an
    ordinary stream is drawn in full regalia (tier 2), one that also walks as an ordinary enemy
    gets the lighter captain's look (tier 1). Without map tables the strongest tenth of the
    enemies by hit points are bosses.
    """
    path = os.path.join(assets, CHARACTER_TABLE)
    if not os.path.exists(path):
        rows = _stand_in()
    else:
        rows = []
        with open(path, encoding="utf-8") as f:
            for rec in csv.DictReader(f):
                rows.append(Row(
                    number=int(rec["SaveNumber"]), attribute=int(rec["Attribute"]),
                    rarity=int(rec["RareRate"]), skill=int(rec["ActiveAction"]),
                    reach=int(rec["AtkRange"]), hp=int(rec["DefaultHp"]),
                    name=rec["CharacterName"], name_en=rec["CharacterName_en"],
                    groups=[int(g) for g in rec["GatyaGroup"].split("_") if g.strip()]))
        rows.sort(key=lambda r: r.number)
    boss, ordinary = _boss_streams(assets)
    enemies = [r for r in rows if r.enemy]
    if not boss and enemies:
        strongest = sorted(enemies, key=lambda r: -r.hp)[:max(1, len(enemies) // 10)]
        boss = {r.number for r in strongest}
    for r in enemies:
        if r.number in boss:
            r.boss_tier = 1 if r.number in ordinary else 2
    return rows


def gacha_groups(rows, assets):
    """The gacha pool numbers that need a group picture: from Layout/gacha, else the table."""
    layout = os.path.join(assets, "Layout/gacha.json")
    numbers = set()
    if os.path.exists(layout):
        import json
        with open(layout, encoding="utf-8") as f:
            for g in json.load(f).get("gatyaGroupList", []):
                numbers.add(int(g["groupNumber"]))
    if not numbers:
        for r in rows:
            if not r.enemy:
                numbers.update(r.groups)
    return sorted(numbers)
