#!/usr/bin/env python3
"""The difficulty curve on a reduced set of stages and seeds, played by the real battle.

    python3 tools/content/balance_gate.py BUILD/fuwarin [--assets DIR]

Each rule is one of the targets of "Difficulty" in docs/DATA.md; a broken one is printed with
the figures behind it and the status is 1. `fuwarin balance` gives the full table.
"""
import argparse
import concurrent.futures
import json
import subprocess
import sys

MAPS = range(8)
SEEDS = 3
BOSS_STAGES = [5, 10, 15, 20]
FULL_STAGES = [1, 5, 8, 10, 15, 20]
HALF_STAGES = [1, 5, 9, 13, 17, 20]
TRICK_STAGES = [8]
TRICKS = ['summon-only', 'summon-spam', 'sell-loop']


def battles(game, assets, maps, stages, tactic='normal', strength=1.0, seeds=SEEDS):
    """{(map, 1-based stage): [(won, lives), ...]} of one balance run."""
    command = [game, 'balance', '--json', '--maps', ','.join(map(str, maps)),
               '--stages', ','.join(map(str, stages)), '--tactic', tactic,
               '--strength', str(strength), '--seeds', str(seeds), '--jobs', '2']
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
    args = parser.parse_args()
    run = lambda *a, **k: pool.submit(battles, args.game, args.assets, *a, **k)  # noqa: E731
    with concurrent.futures.ThreadPoolExecutor(1) as pool:
        single = run([0], [1], 'single-summon')
        summon_only = run([0], [3, 5, 8], 'summon-only')
        full = run(MAPS, FULL_STAGES)
        half = run(MAPS, HALF_STAGES, strength=0.5, seeds=2)
        tricks = {t: run(range(1, 8), TRICK_STAGES, t, seeds=2) for t in TRICKS}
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
    rates = {m: [win_rate(half[(m, s)]) for s in HALF_STAGES] for m in MAPS}
    for m in MAPS:
        rho = spearman(HALF_STAGES, rates[m])
        check(rho <= -0.5, 'half earnings: win rate does not fall along map %d (%.2f): %s' % (m, rho, rates[m]))
    means = [sum(rates[m]) / len(HALF_STAGES) for m in MAPS]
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
