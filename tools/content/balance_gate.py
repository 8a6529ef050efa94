#!/usr/bin/env python3
"""The difficulty curve on a reduced set of stages and seeds, played by the real battle.

    python3 tools/content/balance_gate.py BUILD/fuwarin [--assets DIR] [--quick] [--jobs 2]

Each rule is one of the targets of "Difficulty" in docs/DATA.md; a broken one is printed with
the figures behind it and the status is 1. `--quick` plays a smaller set (fewer seeds, stages
and maps), small enough for a sanitizer build in ./test. `fuwarin balance` gives the full table.
"""
import argparse
import concurrent.futures
import json
import subprocess
import sys

MAPS = range(8)
BOSS_STAGES = [5, 10, 15, 20]
TRICKS = ['summon-only', 'summon-spam', 'sell-loop']


class Set:
    """What one run plays: seeds per battle kind, and the stages of each rule."""

    def __init__(self, quick):
        self.seeds = 3
        self.summon_only_stages = [3, 8] if quick else [3, 5, 8]
        self.full_stages = [5, 10, 20] if quick else [1, 5, 8, 10, 15, 20]
        self.half_stages = [1, 10, 20] if quick else [1, 5, 9, 13, 17, 20]
        self.half_seeds = 3 if quick else 5
        self.trick_maps = [2, 5, 7] if quick else range(1, 8)
        self.trick_stages = [8]


def battles(game, assets, jobs, maps, stages, tactic, strength, seeds):
    """{(map, 1-based stage): [(won, lives), ...]} of one balance run."""
    command = [game, 'balance', '--json', '--maps', ','.join(map(str, maps)),
               '--stages', ','.join(map(str, stages)), '--tactic', tactic,
               '--strength', str(strength), '--seeds', str(seeds), '--jobs', str(jobs)]
    if assets:
        command[1:1] = ['--assets', assets]
    out = subprocess.run(command, capture_output=True, text=True, check=False)
    found = {}
    for line in out.stdout.splitlines():
        if line.startswith('{'):
            b = json.loads(line)
            found.setdefault((b['map'], b['stage'] + 1), []).append((b['won'], b['lives']))
    if not found:
        raise RuntimeError('%s printed no battles:\n%s' % (' '.join(command), out.stderr))
    return found


def win_rate(results):
    return sum(won for won, _ in results) / len(results)


def ranks(values):
    order = sorted(range(len(values)), key=lambda i: values[i])
    out = [0.0] * len(values)
    i = 0
    while i < len(order):
        j = i
        while j + 1 < len(order) and values[order[j + 1]] == values[order[i]]:
            j += 1
        for k in range(i, j + 1):
            out[order[k]] = (i + j) / 2.0
        i = j + 1
    return out


def spearman(xs, ys):
    rx, ry = ranks(xs), ranks(ys)
    n = len(xs)
    mx, my = sum(rx) / n, sum(ry) / n
    cov = sum((a - mx) * (b - my) for a, b in zip(rx, ry))
    vx = sum((a - mx) ** 2 for a in rx) ** 0.5
    vy = sum((b - my) ** 2 for b in ry) ** 0.5
    return cov / (vx * vy) if vx and vy else 0.0


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('game')
    parser.add_argument('--assets', default='')
    parser.add_argument('--quick', action='store_true')
    parser.add_argument('--jobs', type=int, default=2)
    args = parser.parse_args()
    plan = Set(args.quick)

    def run(maps, stages, tactic='normal', strength=1.0, seeds=plan.seeds):
        return pool.submit(battles, args.game, args.assets, args.jobs, maps, stages, tactic, strength, seeds)

    with concurrent.futures.ThreadPoolExecutor(1) as pool:
        single = run([0], [1], 'single-summon', seeds=1)
        summon_only = run([0], plan.summon_only_stages, 'summon-only')
        full = run(MAPS, plan.full_stages)
        half = run(MAPS, plan.half_stages, strength=0.5, seeds=plan.half_seeds)
        tricks = {t: run(plan.trick_maps, plan.trick_stages, t) for t in TRICKS}
    faults = []

    def check(ok, message):
        if not ok:
            faults.append(message)

    check(win_rate(single.result()[(0, 1)]) == 1, 'one summon of the starter does not win map 0 stage 1')
    full = full.result()
    for (m, s), results in sorted(summon_only.result().items()):
        check(win_rate(results) < 0.5, 'summoning only wins map %d stage %d: %s' % (m, s, results))
    for (m, s), results in sorted(full.items()):
        check(win_rate(results) > 0.5, 'full earnings lose map %d stage %d: %s' % (m, s, results))
        if s in BOSS_STAGES:
            hurt = sum(lives < 3 for _, lives in results) / len(results)
            check(hurt > 0.5, 'the boss of map %d stage %d costs no life in most seeds: %s' % (m, s, results))
    half = half.result()
    rates = {m: [win_rate(half[(m, s)]) for s in plan.half_stages] for m in MAPS}
    for m in MAPS:
        rho = spearman(plan.half_stages, rates[m])
        check(rho <= -0.5, 'half earnings: win rate does not fall along map %d (%.2f): %s' % (m, rho, rates[m]))
    means = [sum(rates[m]) / len(plan.half_stages) for m in MAPS]
    rho = spearman(list(MAPS), means)
    check(rho <= -0.5, 'half earnings: later maps are not harder (%.2f): %s' % (rho, means))
    for tactic, future in tricks.items():
        for (m, s), results in sorted(future.result().items()):
            check(win_rate(results) < 0.5, '%s wins map %d stage %d: %s' % (tactic, m, s, results))
    for fault in faults:
        print(fault)
    print('balance gate: %d faults' % len(faults))
    return 1 if faults else 0


if __name__ == '__main__':
    sys.exit(main())
