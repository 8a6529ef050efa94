#!/usr/bin/env python3
"""Writes the character, map, stage-gift and skill-description tables from the design numbers.

Deterministic, standard library only:  python3 tools/content/generate.py [assets dir]
The balance reasoning behind the numbers is in docs/DATA.md; tools/content/balance.py plays
the stages with a model player to check them.
"""
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import roster  # noqa: E402
import skills  # noqa: E402

# --- player characters -------------------------------------------------------------------
# Damage budget per rarity: attack × attack speed at level 0 of a plain single-target unit.
# Budget per mana is the same for every rarity; rarer characters win on slots and growth.
RARITY_BUDGET = [480, 800, 1250, 1850, 2600]
RARITY_COST = [8, 13, 20, 30, 42]
RARITY_COOL = [0.6, 0.9, 1.3, 1.8, 2.4]      # the button waits 5 × this many seconds
RARITY_GROWTH = [0.03, 0.035, 0.04, 0.046, 0.052]  # attack per level, as a share of base
RANGE_ATTACK = [1.3, 1.12, 1.0, 0.9, 0.78]    # long reach costs power
RANGE_COST = [0.9, 0.95, 1.0, 1.05, 1.15]
SPREAD_ATTACK = {1: 1.0, 2: 0.62, 3: 0.46, 'all': 0.33}

# Attack share kept by a skill family for what its hit adds.
FAMILY_ATTACK = {
    'plain': 1.0, 'nodef': 0.85, 'kill': 0.9, 'boss': 0.75, 'mana': 0.85, 'slow': 0.8,
    'stop': 0.75, 'push': 0.75, 'defdown': 0.82, 'none': 0.0,
    'sup_atk': 0.7, 'sup_speed': 0.7, 'sup_crit': 0.9, 'sup_critdmg': 0.92,
}
FAMILY_COST = {'sup_atk': 1.2, 'sup_speed': 1.2, 'sup_crit': 1.05, 'sup_critdmg': 1.05,
               'mana': 0.9, 'boss': 1.1}


def fmt(x):
    """Plain decimal without exponent; integers without a fraction."""
    if isinstance(x, int):
        return str(x)
    if abs(x - round(x)) < 1e-9:
        return str(int(round(x)))
    return ('%.3f' % x).rstrip('0').rstrip('.')


def gacha_groups(row, rarity):
    groups = [roster.CRYSTAL_POOL]
    if rarity <= 1 or row in roster.GOLD_EXTRA:
        groups.insert(0, roster.GOLD_POOL)
    attribute = roster.PLAYERS[row][2]
    groups.append(roster.ELEMENT_FEST if attribute <= roster.TREE else roster.SKY_FEST)
    return '_'.join(str(g) for g in groups)


def player_row(row):
    ja, en, attribute, rarity, skill, reach, speed = roster.PLAYERS[row]
    family, spread = skills.FAMILY[skill], skills.spread(skill)
    attack = (RARITY_BUDGET[rarity] * FAMILY_ATTACK[family] * SPREAD_ATTACK[spread]
              * RANGE_ATTACK[reach] / speed)
    attack = max(8, int(round(attack)))
    cost = RARITY_COST[rarity] * FAMILY_COST.get(family, 1.0) * RANGE_COST[reach]
    if spread == 'all':
        cost *= 1.15
    cost = max(5, int(round(min(cost, RARITY_COST[rarity] * 1.3))))
    cool = RARITY_COOL[rarity] + (0.2 if family.startswith('sup_') else 0.0)
    up_atk = round(attack * RARITY_GROWTH[rarity], 1)
    return dict(SaveNumber=row, Not=0, CharacterNumber=row, Attribute=attribute,
                GatyaGroup=gacha_groups(row, rarity), ImagePass='chara_%03d' % row,
                CharacterName=ja, CharacterName_en=en, ActiveAction=skill, Cost=cost,
                Speed=float(speed), CoolTime=round(cool, 2), AtkRange=reach,
                DefaultHp=100 * (rarity + 1), DefaultAtk=attack, DefaultDef=0.0, UpHp=10.0,
                UpAtk=up_atk, RareRate=rarity)


# Every enemy's hit points, scaled together: the measured margin of a plausible player at full
# strength was far too wide (it never lost a life), so the road must be held for real.
ENEMY_TOUGHNESS = 2.5


def enemy_row(row):
    ja, en, attribute, speed, hp, up_hp, defence = roster.ENEMIES[row - roster.FIRST_ENEMY]
    hp = int(round(hp * ENEMY_TOUGHNESS))
    up_hp = round(up_hp * ENEMY_TOUGHNESS, 2)
    return dict(SaveNumber=row, Not=1, CharacterNumber=row, Attribute=attribute,
                GatyaGroup=str(roster.ENEMY_GROUP), ImagePass='chara_%03d' % row,
                CharacterName=ja, CharacterName_en=en, ActiveAction=0, Cost=0,
                Speed=float(speed), CoolTime=0.0, AtkRange=0, DefaultHp=hp, DefaultAtk=0,
                DefaultDef=defence, UpHp=float(up_hp), UpAtk=0.0, RareRate=0)


CHARACTER_COLUMNS = ['SaveNumber', 'Not', 'CharacterNumber', 'Attribute', 'GatyaGroup',
                     'ImagePass', 'CharacterName', 'CharacterName_en', 'ActiveAction', 'Cost',
                     'Speed', 'CoolTime', 'AtkRange', 'DefaultHp', 'DefaultAtk', 'DefaultDef',
                     'UpHp', 'UpAtk', 'RareRate']


def characters():
    rows = [player_row(i) for i in range(len(roster.PLAYERS))]
    rows += [enemy_row(i) for i in range(roster.FIRST_ENEMY,
                                         roster.FIRST_ENEMY + len(roster.ENEMIES))]
    return rows


# --- map stages --------------------------------------------------------------------------
MAPS = 8
STAGES = 20
# Enemy level at the first and the last stage of each map; levels grow geometrically between.
LEVEL_FIRST = [1, 40, 100, 125, 140, 153, 175, 200]
LEVEL_LAST = [38, 98, 124, 139, 152, 172, 198, 228]
# Boss hit points as a multiple of an average foot soldier of the same stage.
BOSS_HP_FACTOR = {4: 12, 9: 16, 14: 20, 19: 28}


# Stages whose mix of soldiers came out as a spike above their neighbours, measured with
# `fuwarin balance`: their levels are eased by this factor.
LEVEL_EASING = {(7, 11): 0.6}


def stage_level(m, s):
    a, b = LEVEL_FIRST[m], LEVEL_LAST[m]
    return a * (b / a) ** (s / (STAGES - 1)) * LEVEL_EASING.get((m, s), 1.0)


# Hit-point factors per stage measured by tools/content/tune.py against the plausible player
# (see "Difficulty" in docs/DATA.md): one for the soldiers, one for the boss.
TUNING_FILE = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'tuning.json')


def load_tuning(path=TUNING_FILE):
    if not os.path.exists(path):
        return {'soldier': [[1.0] * STAGES for _ in range(MAPS)],
                'boss': [[1.0] * STAGES for _ in range(MAPS)]}
    with open(path, encoding='utf-8') as f:
        return json.load(f)


TUNING = load_tuning()


def tuned_level(row, level, factor):
    """The level at which a row has `factor` times the hit points it has at `level`."""
    _, _, _, _, base, up, _ = enemy_stats(row)
    if factor == 1.0:
        return level
    return level_for_hp(row, (base + up * level) * factor)


def soldiers(m, s):
    """The foot soldiers a stage may field, newest last."""
    own = list(range(roster.FIRST_ENEMY + 5 * m, roster.FIRST_ENEMY + 5 * m + 5))
    if m == 0:
        # the meadow introduces its soldiers one by one
        unlock = [0, 2, 3, 6, 8]
        return [own[i] for i in range(5) if s >= unlock[i]]
    if s >= 10:
        # veterans of the previous map join the later stages
        own.append(roster.FIRST_ENEMY + 5 * (m - 1) + (s % 5))
    return own


def enemy_stats(row):
    return roster.ENEMIES[row - roster.FIRST_ENEMY]


def level_for_hp(row, hp):
    _, _, _, _, base, up, _ = enemy_stats(row)
    return max(1, int(math.ceil((hp - base) / up)))


def stage_streams(m, s):
    """Rows of one stage: (character, boss, level, amount, start, interval)."""
    level = stage_level(m, s)
    count = 8 + s + 3 * m
    pool = soldiers(m, s)
    if m == 0:
        n_streams = 1 if s < 2 else (2 if s < 6 else 3)
    else:
        n_streams = 3 if s < 12 else 4
    n_streams = min(n_streams, len(pool))
    # base gap between two enemies of one stream: shrinks within a map and across maps
    base_interval = max(1.3, (4.0 - 0.08 * s) * (0.93 ** m))
    rows = []
    left = count
    for j in range(n_streams):
        row = pool[(s + j * 2) % len(pool)] if m > 0 or s >= 2 else pool[0]
        amount = left // (n_streams - j)
        left -= amount
        speed = enemy_stats(row)[3]
        interval = base_interval * n_streams * (0.6 + speed / 25.0)
        lvl = max(1, int(round(level * (1.0 + 0.06 * ((j + s) % 3 - 1)))))
        lvl = tuned_level(row, lvl, TUNING['soldier'][m][s])
        start = 0.0 if j == 0 else round(6.0 + 9.0 * j - 0.2 * s, 1)
        rows.append((row, 0, lvl, amount, max(0.0, start), round(interval, 1)))
    if s in BOSS_HP_FACTOR:
        avg_hp = sum(enemy_stats(r)[4] + enemy_stats(r)[5] * lv for r, _, lv, _, _, _ in rows)
        avg_hp /= len(rows)
        target = avg_hp * BOSS_HP_FACTOR[s]
        if m == 0 and s == 4:
            boss = roster.FIRST_BOSS  # the meadow's chief shows itself early
        elif s == 4:
            boss = max(pool, key=lambda r: enemy_stats(r)[4])  # the sturdiest soldier leads
        elif s == 9:
            boss = roster.GLOOM_GIANT if m % 2 == 0 else roster.GLOOM_DRAGON
        else:
            boss = roster.FIRST_BOSS + m
        last_spawn = max(st + a * iv for _, _, _, a, st, iv in rows)
        target *= TUNING['boss'][m][s]
        rows.append((boss, 1, level_for_hp(boss, target), 1, round(0.45 * last_spawn, 1), 2.0))
    return rows


MAP_COLUMNS = ['MapNumber', 'StageNumber', 'CharacterNumber', 'Boss', 'Level', 'Amount',
               'StartTime', 'Interval']


def map_rows(m):
    out = []
    for s in range(STAGES):
        for row, boss, lvl, amount, start, interval in stage_streams(m, s):
            out.append(dict(MapNumber=m, StageNumber=s, CharacterNumber=row, Boss=boss,
                            Level=lvl, Amount=amount, StartTime=float(start),
                            Interval=float(interval)))
    return out


# --- first-clear gifts ---------------------------------------------------------------------
NONE, CRYSTAL, CHARACTER, ITEM = 0, 1, 2, 3
# Map 0 teaches: a friend after stage 1, crystals after stage 2, the first item after stage 3.
MAP0_GIFTS = [
    (CHARACTER, 20), (CRYSTAL, 0), (ITEM, 0), (CHARACTER, 40), (CRYSTAL, 0),
    (CHARACTER, 60), (CRYSTAL, 0), (NONE, 0), (ITEM, 1), (CHARACTER, 9),
    (CRYSTAL, 0), (CHARACTER, 80), (NONE, 0), (CRYSTAL, 0), (CHARACTER, 13),
    (CRYSTAL, 0), (CHARACTER, 28), (NONE, 0), (CRYSTAL, 0), (CHARACTER, 30),
]
MAP1_ITEMS = {4: 2, 12: 3}
# Characters handed out on the boss stages of maps 1..7 (stages 4, 9, 14, 19).
BOSS_STAGE_GIFTS = [
    [33, 46, 71, 35],
    [50, 88, 52, 75],
    [11, 66, 93, 15],
    [31, 48, 72, 56],
    [91, 68, 54, 38],
    [53, 29, 74, 59],
    [90, 12, 36, 97],
]
CRYSTAL_STAGES = {1, 3, 6, 8, 11, 13, 16, 18}


def gift(m, s):
    if m == 0:
        return MAP0_GIFTS[s]
    if m == 1 and s in MAP1_ITEMS:
        return (ITEM, MAP1_ITEMS[s])
    if s % 5 == 4:
        return (CHARACTER, BOSS_STAGE_GIFTS[m - 1][s // 5])
    if s in CRYSTAL_STAGES:
        return (CRYSTAL, 0)
    return (NONE, 0)


GIFT_COLUMNS = ['MapNumber', 'StageNumber', 'ImagePass', 'RewardSyurui', 'RewardNumber']


def gift_rows():
    out = []
    for m in range(MAPS):
        for s in range(STAGES):
            kind, number = gift(m, s)
            image = 'CharacterImage/chara_%03d' % number if kind == CHARACTER else 'none'
            out.append(dict(MapNumber=m, StageNumber=s, ImagePass=image, RewardSyurui=kind,
                            RewardNumber=number))
    return out


# --- output -------------------------------------------------------------------------------
def write_table(path, columns, rows):
    lines = [','.join(columns)]
    for r in rows:
        fields = [fmt(r[c]) if not isinstance(r[c], str) else r[c] for c in columns]
        for f in fields:
            if ',' in f or '\n' in f or '\r' in f:
                raise ValueError('%s: field %r cannot hold a comma or line break' % (path, f))
        lines.append(','.join(fields))
    with open(path, 'w', encoding='utf-8', newline='\n') as out:
        out.write('\n'.join(lines) + '\n')


def main():
    assets = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), '..', '..', 'assets')
    table = os.path.join(assets, 'Table')
    os.makedirs(table, exist_ok=True)
    write_table(os.path.join(table, 'kalvento - character_table.csv'), CHARACTER_COLUMNS,
                characters())
    for m in range(MAPS):
        write_table(os.path.join(table, 'kalvento - map_table%d.csv' % m), MAP_COLUMNS,
                    map_rows(m))
    write_table(os.path.join(table, 'kalvento - stagegift_table.csv'), GIFT_COLUMNS,
                gift_rows())
    write_table(os.path.join(table, 'kalvento - actiondisc_table.csv'),
                ['ActionNumber', 'Disc', 'Disc_en'], skills.description_rows())


if __name__ == '__main__':
    main()
