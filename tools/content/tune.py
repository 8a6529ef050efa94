#!/usr/bin/env python3
"""Fits the hit-point factors of tuning.json to the difficulty model, with the real battle.

    python3 tools/content/tune.py BUILD/fuwarin [--seeds 5] [--jobs 3]

Every stage gets the largest soldier factor at which the plausible player with the stage's
design share of the earnings still wins half of the seeds and the full-earnings player nearly
all (the first stage: one summon of the starter, eased); then the boss of a boss stage grows
until it costs the full-earnings player lives while the stage is still won. All stages are
searched together, round by round, because what a stage pays (by enemy level) is what the
player has at the next. The model and its reasons are in docs/DATA.md ("Difficulty").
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
FACTOR_RANGE = (0.3, 14.0)
ROUNDS = 7
FIRST_STAGE_EASE = 0.8  # the first stage well within a single summon
BOSS_LIVES = 1.2  # lives a boss may cost on average at full earnings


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
    """(wins, lives left per battle on average) of one stage."""
    out = subprocess.run([game, '--assets', field.dir, 'balance', '--maps', str(m),
                          '--stages', str(s + 1), '--strength', '%.4f' % strength,
                          '--tactic', tactic, '--seeds', str(seeds), '--jobs', '1'],
                         capture_output=True, text=True, check=False).stdout
    for line in out.splitlines():
        parts = line.split()
        if parts and parts[0] == str(m) and len(parts) == STAGES + 1:
            wins, lives = parts[s + 1].split(':')
            return int(wins.split('/')[0]), float(lives)
    raise RuntimeError('no table row in:\n' + out)


def search(game, jobs, trials, key, base):
    """Per stage, the largest factor (of `key` in the tuning) at which every trial still holds.

    `trials` maps (m, s) to a list of (strength, tactic, passes); all stages are searched at once,
    round by round, so each battle meets the earlier stages as they will be shipped.
    """
    lo = {st: math.log(FACTOR_RANGE[0]) for st in trials}
    hi = {st: math.log(FACTOR_RANGE[1]) for st in trials}
    field = Field()
    try:
        for _ in range(ROUNDS):
            tuning = json.loads(json.dumps(base))
            mid = {st: (lo[st] + hi[st]) / 2 for st in trials}
            for (m, s), x in mid.items():
                tuning[key][m][s] = math.exp(x)
            field.write(tuning)
            with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
                results = {st: [(passes, pool.submit(play, game, field, st[0], st[1], strength, tactic, SEEDS))
                                for strength, tactic, passes in checks]
                           for st, checks in trials.items()}
            for st, checks in results.items():
                if all(passes(*future.result()) for passes, future in checks):
                    lo[st] = mid[st]
                else:
                    hi[st] = mid[st]
    finally:
        field.remove()
    return {st: math.exp(lo[st]) for st in trials}


SEEDS = 5


def fit(game, jobs):
    """The soldier factors, then the boss factors (see the module's description)."""
    half = SEEDS // 2 + 1
    most = SEEDS - 1
    base = {'soldier': [[1.0] * STAGES for _ in range(MAPS)],
            'boss': [[1.0] * STAGES for _ in range(MAPS)]}
    trials = {}
    for m in range(MAPS):
        for s in range(STAGES):
            trials[(m, s)] = [(design_strength(m, s), 'normal', lambda w, l: w >= half),
                              (1.0, 'normal', lambda w, l: w >= most)]
    trials[(0, 0)] = [(1.0, 'single-summon', lambda w, l: w >= SEEDS)]
    found = search(game, jobs, trials, 'soldier', base)
    tuning = json.loads(json.dumps(base))
    for (m, s), x in found.items():
        tuning['soldier'][m][s] = round(x * (FIRST_STAGE_EASE if (m, s) == (0, 0) else 1.0), 3)
    # A boss grows until it costs the full-earnings player lives while the stage is still won;
    # it never shrinks below its design share of the stage.
    bosses = {(m, s): [(1.0, 'normal', lambda w, l: w >= most and l > 3 - BOSS_LIVES)]
              for m in range(MAPS) for s in BOSS_STAGES}
    for (m, s), x in search(game, jobs, bosses, 'boss', tuning).items():
        tuning['boss'][m][s] = round(max(1.0, x), 3)
    return tuning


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
