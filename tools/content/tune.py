#!/usr/bin/env python3
"""Fits the hit-point factors of tuning.json to the difficulty model, with the real battle.

    python3 tools/content/tune.py BUILD/fuwarin [--seeds 5] [--jobs 3]

Every stage gets the largest soldier factor at which the plausible player with the stage's
design share of the earnings still wins half of the seeds and the full-earnings player nearly
all (the first stage: one summon of the starter, eased), preferring factors at which a player
with two thirds of that share and the fixed tricks lose (the meadow's teaching stages: only as
hard as it takes for summoning alone to lose); then the boss of a boss stage grows
until it costs the full-earnings player lives while the stage is still won. All stages are
searched together, round by round, because what a stage pays (by enemy level) is what the
player has at the next; at the end the tables are played whole and a stage that lost its
targets is eased. The model and its reasons are in docs/DATA.md ("Difficulty").
Afterwards run generate.py and check with `fuwarin balance` and tools/content/balance_gate.py.
"""
import argparse
import concurrent.futures
import json
import math
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import generate  # noqa: E402

ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'assets')
MAPS, STAGES = generate.MAPS, generate.STAGES
BOSS_STAGES = sorted(generate.BOSS_HP_FACTOR)
FACTOR_RANGE = (0.3, 20.0)
ROUNDS = 7
FIRST_STAGE_EASE = 0.8  # the first stage well within a single summon
TRICKS = ['summon-only', 'summon-spam', 'sell-loop']
WEAKER_SHARE = 2 / 3  # a player this far below the design share loses the stage
BOSS_MARGIN = 1.25  # how far past the first hurting size a boss grows
TUTORIAL_STAGES = range(2, 8)
TUTORIAL_MARGIN = 1.2  # how far past the last size summoning alone still wins a tutorial stage grows
SETTLE_ROUNDS = 4
SETTLE_STEP = 0.85


def design_strength(m, s):
    """The share of the plausible earnings that wins stage s of map m about half of the time."""
    return 0.30 + 0.02 * m + 0.025 * s


class Field:
    """A copy of the assets whose generated tables follow a tuning."""

    def __init__(self):
        self.dir = tempfile.mkdtemp(prefix='fuwarin-tune-')
        for name in os.listdir(ASSETS):
            if name != 'Table':
                os.symlink(os.path.abspath(os.path.join(ASSETS, name)), os.path.join(self.dir, name))
        shutil.copytree(os.path.join(ASSETS, 'Table'), os.path.join(self.dir, 'Table'))

    def write(self, tuning):
        generate.TUNING = tuning
        table = os.path.join(self.dir, 'Table')
        generate.write_table(os.path.join(table, 'kalvento - character_table.csv'),
                             generate.CHARACTER_COLUMNS, generate.characters())
        for m in range(MAPS):
            generate.write_table(os.path.join(table, 'kalvento - map_table%d.csv' % m),
                                 generate.MAP_COLUMNS, generate.map_rows(m))

    def remove(self):
        shutil.rmtree(self.dir, ignore_errors=True)


def play(game, field, m, s, strength, tactic, seeds):
    """(wins, lives left per battle on average, battles that cost a life) of one stage."""
    out = subprocess.run([game, '--assets', field.dir, 'balance', '--json', '--maps', str(m),
                          '--stages', str(s + 1), '--strength', '%.4f' % strength,
                          '--tactic', tactic, '--seeds', str(seeds), '--jobs', '1'],
                         capture_output=True, text=True, check=False).stdout
    battles = [json.loads(line) for line in out.splitlines() if line.startswith('{')]
    if not battles:
        raise RuntimeError('no battles in:\n' + out)
    wins = sum(b['won'] for b in battles)
    lives = sum(b['lives'] for b in battles) / len(battles)
    return wins, lives, sum(b['lives'] < 3 for b in battles)


def search(game, jobs, trials, key, base, floors=None):
    """Per stage, the largest factor (of `key` in the tuning) at which every trial still holds.

    `trials` maps (m, s) to a list of (strength, tactic, passes); all stages are searched at once,
    round by round, so each battle meets the earlier stages as they will be shipped. `floors`
    holds checks of the same form that only a hard enough stage passes (a trick that must lose):
    the answer is the largest factor tried at which both held, or else the trials' largest.
    """
    floors = floors or {}
    lo = {st: math.log(FACTOR_RANGE[0]) for st in trials}
    hi = {st: math.log(FACTOR_RANGE[1]) for st in trials}
    best = {}
    field = Field()
    try:
        for _ in range(ROUNDS):
            tuning = json.loads(json.dumps(base))
            mid = {st: (lo[st] + hi[st]) / 2 for st in trials}
            for (m, s), x in mid.items():
                tuning[key][m][s] = math.exp(x)
            field.write(tuning)
            with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
                def held(st, checks):
                    return [(passes, pool.submit(play, game, field, st[0], st[1], strength, tactic, SEEDS))
                            for strength, tactic, passes in checks]
                results = {st: (held(st, checks), held(st, floors.get(st, []))) for st, checks in trials.items()}
            for st, (ceiling, floor) in results.items():
                if all(passes(*future.result()) for passes, future in ceiling):
                    lo[st] = mid[st]
                    if all(passes(*future.result()) for passes, future in floor):
                        best[st] = mid[st]
                else:
                    hi[st] = mid[st]
    finally:
        field.remove()
    return {st: math.exp(best.get(st, lo[st])) for st in trials}


SEEDS = 5


def tricks_lose():
    """The floors of the soldier search: a player with a third less than the design share loses
    most seeds, and the fixed tricks lose at full earnings (summoning only from the meadow's
    third stage, every trick from the second map on)."""
    loses = lambda w, l, h: w <= SEEDS // 2 - 1  # noqa: E731
    floors = {}
    for m in range(MAPS):
        for s in range(STAGES):
            weaker = design_strength(m, s) * WEAKER_SHARE
            checks = [(weaker, 'normal', lambda w, l, h: w < SEEDS // 2 + 1)]
            if m > 0:
                checks += [(1.0, tactic, loses) for tactic in TRICKS]
            elif s >= 2:
                checks.append((1.0, 'summon-only', loses))
            floors[(m, s)] = checks
    return floors


def fit(game, jobs):
    """The soldier factors, then the boss factors (see the module's description)."""
    half = SEEDS // 2 + 1
    most = SEEDS - 1
    base = {'soldier': [[1.0] * STAGES for _ in range(MAPS)],
            'boss': [[1.0] * STAGES for _ in range(MAPS)]}
    trials = {}
    for m in range(MAPS):
        for s in range(STAGES):
            trials[(m, s)] = [(design_strength(m, s), 'normal', lambda w, l, h: w >= half),
                              (1.0, 'normal', lambda w, l, h: w >= most)]
    trials[(0, 0)] = [(1.0, 'single-summon', lambda w, l, h: w >= SEEDS)]
    # The meadow's first stages teach fusing: there summoning alone must lose even where a player
    # with the design share, who has drawn hardly anything less, would lose with it.
    for s in TUTORIAL_STAGES:
        trials[(0, s)] = trials[(0, s)][1:]
    found = search(game, jobs, trials, 'soldier', base, tricks_lose())
    tuning = json.loads(json.dumps(base))
    for (m, s), x in found.items():
        tuning['soldier'][m][s] = round(x * (FIRST_STAGE_EASE if (m, s) == (0, 0) else 1.0), 3)
    # ...yet no harder than it takes for summoning alone to lose, with a margin.
    alone = search(game, jobs, {(0, s): [(1.0, 'summon-only', lambda w, l, h: w >= 2)] for s in TUTORIAL_STAGES},
                   'soldier', tuning)
    for (m, s), x in alone.items():
        tuning['soldier'][m][s] = round(min(tuning['soldier'][m][s], x * TUTORIAL_MARGIN), 3)
    # A boss grows until it costs the full-earnings player a life in most seeds, a little past
    # the point where it starts to, but never so far that the stage is lost, and never shrinks
    # below its design share of the stage.
    bosses = [(m, s) for m in range(MAPS) for s in BOSS_STAGES]
    harmless = search(game, jobs, {st: [(1.0, 'normal', lambda w, l, h: h < most)] for st in bosses},
                      'boss', tuning)
    winnable = search(game, jobs, {st: [(1.0, 'normal', lambda w, l, h: w >= most)] for st in bosses},
                      'boss', tuning)
    for m, s in bosses:
        tuning['boss'][m][s] = round(max(1.0, min(winnable[(m, s)], harmless[(m, s)] * BOSS_MARGIN)), 3)
    settle(game, jobs, tuning, trials)
    return tuning


def settle(game, jobs, tuning, trials):
    """Plays the fitted tables whole, each stage after the earlier ones as fitted rather than
    as they were tried, and eases every stage that no longer holds its trials, a step at a time;
    a boss that no longer costs a life in most seeds grows a step."""
    field = Field()
    try:
        for _ in range(SETTLE_ROUNDS):
            field.write(tuning)
            with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
                results = {st: [(passes, pool.submit(play, game, field, st[0], st[1], strength, tactic, SEEDS))
                                for strength, tactic, passes in checks]
                           for st, checks in trials.items()}
            failing = [st for st, checks in results.items()
                       if not all(passes(*future.result()) for passes, future in checks)]
            harmless = [st for st, checks in results.items()
                        if st[1] in BOSS_STAGES and st not in failing and results[st][-1][1].result()[2] < SEEDS - 1]
            if not failing and not harmless:
                return
            for m, s in failing:
                tuning['soldier'][m][s] = round(tuning['soldier'][m][s] * SETTLE_STEP, 3)
                if tuning['boss'][m][s] > 1.0:
                    tuning['boss'][m][s] = round(max(1.0, tuning['boss'][m][s] * SETTLE_STEP), 3)
            for m, s in harmless:
                tuning['boss'][m][s] = round(tuning['boss'][m][s] / SETTLE_STEP, 3)
    finally:
        field.remove()


def main():
    global SEEDS
    parser = argparse.ArgumentParser()
    parser.add_argument('game')
    parser.add_argument('--seeds', type=int, default=5)
    parser.add_argument('--jobs', type=int, default=3)
    args = parser.parse_args()
    SEEDS = args.seeds
    tuning = fit(args.game, args.jobs)
    with open(generate.TUNING_FILE, 'w', encoding='utf-8') as f:
        json.dump(tuning, f)
        f.write('\n')


if __name__ == '__main__':
    main()
