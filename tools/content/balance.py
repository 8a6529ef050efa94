#!/usr/bin/env python3
"""Plays every map stage with a model player and prints how it went, to check the balance.

    python3 tools/content/balance.py [--maps 0,1] [--seeds 3]

The model follows the game's rules (attack counter of 600 per frame at 36 frames per second,
mana of 1 % of the maximum per second, the damage formula with defence, affinity, spread and
critical hits, skills and their hit effects, fusion at 2.2 times the attack) on an assumed field:
a three-leg road of 3700 layout units and fifteen slots in three columns between its legs. The
player it models has what a first attempt at that stage would typically have: the gift
characters so far, a few gacha draws, levels bought with the experience of the stages before,
and a quarter of that experience put into basic training. It summons the costliest character it
can afford (saving up for it once three units stand), fuses every matching pair and never sells. Bullets land at once.
"""
import argparse
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import generate  # noqa: E402
import skills  # noqa: E402

FPS = 36
DT = 1.0 / FPS
RANGES = [250, 350, 460, 560, 750]
AFFINITY = [[1, .5, 1.5, 1, 1], [1.5, 1, .5, 1, 1], [.5, 1.5, 1, 1, 1],
            [1, 1, 1, .5, 1.5], [1, 1, 1, 1.5, .5]]
ROAD = [(170, 450), (170, 1850), (1070, 1850), (1070, 450)]
LEGS = [1400, 900, 1400]
ROAD_LENGTH = sum(LEGS)
SLOTS = [(x, y) for y in (1700, 1450, 1200, 950, 700) for x in (300, 620, 940)]

CHARS = generate.characters()


def road_point(p):
    for i, leg in enumerate(LEGS):
        if p <= leg or i == 2:
            (x0, y0), (x1, y1) = ROAD[i], ROAD[i + 1]
            t = min(1.0, p / leg)
            return x0 + (x1 - x0) * t, y0 + (y1 - y0) * t
        p -= leg


class Enemy:
    def __init__(self, row, level, boss):
        c = CHARS[row]
        self.hp = c['DefaultHp'] + int(c['UpHp'] * level)
        self.defence = c['DefaultDef']
        self.attribute = c['Attribute']
        self.speed = 3.0 if boss else c['Speed']
        self.boss = boss
        self.level = level
        self.p = 0.0
        self.slow = self.stop = 0.0

    def step(self):
        v = self.speed
        if self.slow > 0:
            self.slow -= DT
            v *= 0.3
        if self.stop > 0:
            self.stop -= DT
            v = 0
        self.p += 5 * v * DT
        self.xy = road_point(self.p)


class Unit:
    def __init__(self, row, atk, speed):
        self.row, self.atk, self.speed, self.fusion = row, atk, speed, 0
        c = CHARS[row]
        self.skill, self.attribute = c['ActiveAction'], c['Attribute']
        self.radius = RANGES[c['AtkRange']] / 2.0


class Battle:
    def __init__(self, streams, player, seed):
        self.rng = random.Random(seed)
        self.player = player
        self.max_mana = player['max_mana']
        self.mana = float(self.max_mana // 4)
        self.lives = 3
        self.slots = [None] * len(SLOTS)
        self.counts = [0.0] * len(SLOTS)
        self.enemies = []
        self.spawns = []
        for row, boss, level, amount, start, interval in streams:
            t = start + (4.0 if boss else 0.0)
            for _ in range(amount):
                t += interval
                self.spawns.append((t, row, level, boss))
        self.spawns.sort()
        self.cool = {r: 0.0 for r in player['deck']}
        self.bonus = [1.0 + player['kiso_atk'] / 100.0, 1.0, 1.0, 1.0]
        self.kills = 0

    # --- rules -----------------------------------------------------------------
    def damage(self, u, e, nodef):
        crit = self.rng.uniform(0, 100) < (self.bonus[2] - 1) * 100 + 3
        m = self.bonus[3] + 0.5 if crit else 1.0
        before = int(m * u.atk) if nodef else int(m * u.atk * (1 - e.defence))
        x = int(self.bonus[0] * before * AFFINITY[u.attribute][e.attribute]
                * self.rng.uniform(0.92, 1.08))
        return max(self.rng.randrange(2), x)

    def hit(self, u, e, op):
        fam = skills.FAMILY[op]
        if fam == 'kill' and not e.boss and self.rng.uniform(0, 100) < 1:
            d = e.hp
        else:
            d = self.damage(u, e, fam == 'nodef')
            if fam == 'boss' and e.boss:
                d = int(d * float(skills.BOSS_RATES[op]))
        e.hp -= d
        if fam == 'mana':
            self.mana = min(self.max_mana, self.mana + 1 + d / 1000.0)
        if e.hp > 0:
            if fam == 'defdown':
                e.defence *= 0.95
            elif fam == 'slow' and self.rng.random() < 0.1:
                e.slow += 2.5
            elif fam == 'stop' and self.rng.random() < 0.1:
                e.stop += 3.0
            elif fam == 'push' and not e.boss and self.rng.random() < 0.1:
                e.p = 0.0

    def fire(self, u, pos, targets):
        skill = u.skill if u.skill < 86 else (u.skill - 86) % 10
        rule = skills.RULE[skill]
        key = {'near': lambda e: math.dist(pos, e.xy), 'lead': lambda e: -e.p,
               'end': lambda e: e.p, 'maxhp': lambda e: -e.hp, 'minhp': lambda e: e.hp,
               'maxdef': lambda e: -e.defence, 'mindef': lambda e: e.defence}
        if skill == 85:
            return
        if rule in key:
            chosen = [min(targets, key=key[rule])]
        else:
            targets = sorted(targets, key=lambda e: -e.p)
            chosen = targets[:{'lead2': 2, 'lead3': 3, 'all': len(targets)}[rule]]
        for e in chosen:
            self.hit(u, e, u.skill if u.skill < 86 else skill)

    def recompute_bonus(self):
        self.bonus = [1.0 + self.player['kiso_atk'] / 100.0, 1.0, 1.0, 1.0]
        for u in self.slots:
            if u and u.skill >= 86:
                kind = (u.skill - 86) // 10
                self.bonus[kind] += (0.01001 if kind == 2 else 0.03) * (u.fusion + 1)

    # --- the model player ------------------------------------------------------
    def summon(self):
        deck = sorted(self.player['deck'], key=lambda r: -CHARS[r]['Cost'])
        for row in deck:
            c = CHARS[row]
            if c['Cost'] > self.max_mana * 0.85:
                continue
            if self.cool[row] > 0:
                continue
            if self.mana < c['Cost']:
                if sum(1 for u in self.slots if u) >= 3:
                    return  # save up for it
                continue
            free = [i for i, s in enumerate(self.slots) if s is None]
            if not free:
                return
            atk, speed = self.player['stats'][row]
            self.slots[free[0]] = Unit(row, atk, speed)
            self.mana -= c['Cost']
            self.cool[row] = 5 * c['CoolTime']
            self.recompute_bonus()
            self.fuse()
            return

    def fuse(self):
        for i, a in enumerate(self.slots):
            for j in range(i + 1, len(self.slots)):
                b = self.slots[j]
                if a and b and a.row == b.row and a.fusion == b.fusion and a.fusion < 4:
                    a.atk = int(a.atk * 2.2)
                    a.fusion += 1
                    self.slots[j] = None
                    return self.fuse()

    # --- one battle ------------------------------------------------------------
    def run(self, limit=900.0):
        t, next_gain = 0.0, 1.0
        while t < limit:
            t += DT
            if t >= next_gain:
                next_gain += 1.0
                self.mana = min(self.max_mana, self.mana + self.max_mana / 100.0)
            for r in self.cool:
                self.cool[r] -= DT
            while self.spawns and self.spawns[0][0] <= t:
                _, row, level, boss = self.spawns.pop(0)
                self.enemies.append(Enemy(row, level, boss))
            for e in self.enemies:
                e.step()
            for e in [e for e in self.enemies if e.p >= ROAD_LENGTH]:
                self.enemies.remove(e)
                self.lives -= 1
                if self.lives <= 0:
                    return False, t, 0
            self.summon()
            for i, u in enumerate(self.slots):
                if not u or not self.enemies:
                    continue
                pos = SLOTS[i]
                in_range = [e for e in self.enemies if math.dist(pos, e.xy) <= u.radius]
                if in_range:
                    self.counts[i] += u.speed * self.bonus[1]
                if self.counts[i] > 600 and in_range:
                    self.counts[i] = 0
                    self.fire(u, pos, in_range)
            for e in [e for e in self.enemies if e.hp <= 0]:
                self.enemies.remove(e)
                self.kills += 1
                self.mana = min(self.max_mana, self.mana + 2)
            if not self.spawns and not self.enemies:
                return True, t, self.lives
        return False, t, self.lives


# --- what a player has before a stage ------------------------------------------------
# Characters a typical player has drawn by the start of each map (beside the gifts).
GACHA_BY_MAP = [[], [5, 26, 45], [30, 53, 65], [54, 91], [74, 10], [17, 56], [97, 37], [59, 78]]
DECK_SIZE_BY_MAP = [5, 6, 6, 7, 7, 8, 9, 10]


def level_for_exp(rarity, exp):
    level, cost = 1, generate_level_cost(rarity)
    threshold = cost
    while threshold <= exp and level < 120:
        cost = int((rarity * 0.01 + 1.05) * cost)
        level += 1
        threshold += cost
    return level


def generate_level_cost(rarity):
    return 30 + 5 * rarity


def stage_exp(m, s):
    return sum(a * (lv // 30 + 5) for _, _, lv, a, _, _ in generate.stage_streams(m, s))


def player_before(m, s, training_share=0.25):
    k = 20 * m + s
    owned = [0]
    exp = 0
    for mm in range(m + 1):
        owned += [r for r in GACHA_BY_MAP[mm] if r not in owned]
        for ss in range(20 if mm < m else s):
            exp += stage_exp(mm, ss)
            kind, number = generate.gift(mm, ss)
            if kind == generate.CHARACTER and number not in owned:
                owned.append(number)
    size = DECK_SIZE_BY_MAP[m]
    deck = sorted(owned, key=lambda r: (-CHARS[r]['RareRate'], -owned.index(r)))[:size]
    # a quarter of the experience goes to training, split over flat attack and damage %
    train = exp * training_share
    power = atk_pct = 0
    while True:
        p_power, p_pct = 200 + 80 * power, 300 + 100 * atk_pct
        if train >= p_power and p_power <= p_pct:
            train -= p_power
            power += 1
        elif train >= p_pct:
            train -= p_pct
            atk_pct += 1
        else:
            break
    per_char = exp * (1 - training_share) / len(deck)
    stats = {}
    for r in deck:
        c = CHARS[r]
        lv = level_for_exp(c['RareRate'], per_char)
        atk = c['DefaultAtk'] + int(c['UpAtk'] * lv) + 10 * power
        stats[r] = (atk, c['Speed'])
    return dict(deck=deck, stats=stats, kiso_atk=atk_pct, max_mana=100 + 2 * k + k // 6,
                exp=exp, power=power)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('--maps', default='0,1,2,3,4,5,6,7')
    ap.add_argument('--seeds', type=int, default=2)
    ap.add_argument('--starter-only', action='store_true')
    ap.add_argument('--power', type=float, default=1.0,
                    help='scale the model player\'s attack, to see how much margin a stage has')
    args = ap.parse_args()
    for m in [int(x) for x in args.maps.split(',')]:
        for s in range(20):
            player = player_before(m, s)
            if args.starter_only:
                player = dict(deck=[0], stats={0: (40 + 1, 12.0)}, kiso_atk=0, max_mana=100)
            player['stats'] = {r: (int(a * args.power), v) for r, (a, v) in player['stats'].items()}
            streams = generate.stage_streams(m, s)
            results = [Battle(streams, player, seed).run() for seed in range(args.seeds)]
            wins = sum(1 for w, _, _ in results if w)
            enemies = sum(a for _, _, _, a, _, _ in streams)
            print('map %d stage %2d  enemies %2d  lvl %3d  deck %-28s mana %3d  won %d/%d  %s'
                  % (m, s + 1, enemies, max(r[2] for r in streams if not r[1]),
                     ','.join(str(r) for r in player['deck']), player['max_mana'], wins,
                     args.seeds, ' '.join('%.0fs/%d' % (t, l) for _, t, l in results)))
            if args.starter_only:
                break


if __name__ == '__main__':
    main()
