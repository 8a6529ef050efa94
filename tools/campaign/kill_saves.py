#!/usr/bin/env python3
"""Kills the real game with SIGKILL while it saves, again and again, and checks that every save
it acknowledged is still there when the file is read afterwards, and that no record is torn.

Each worker plays one player on its own preferences file: the game renames the current deck
over and over (every rename is a save), and the script prints "ack N" after each rename that
saved without a caution. The worker kills the game at a random moment, reads the file as the
next launch would, and relaunches. Bounded: --kills in all, --parallel games at a time.

    tools/campaign/kill_saves.py --kills 1000 --parallel 4 [--binary build-rel/fuwarin]
"""
import argparse
import json
import os
import random
import signal
import sqlite3
import subprocess
import sys
import tempfile
import threading
import time
from concurrent.futures import ThreadPoolExecutor

RECORD = '{"titleDouiBoolInt":true,"firstDataSendBool":true,"userName":"Momo"}'
RENAMES_PER_LAUNCH = 3000


def default_binary():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    for build in ("build-rel", "build", "build-test"):
        path = os.path.join(root, build, "fuwarin")
        if os.path.exists(path):
            return path
    sys.exit("no fuwarin binary found; build one or pass --binary")


def make_store(path):
    db = sqlite3.connect(path)
    db.execute("PRAGMA journal_mode=WAL")
    db.execute("CREATE TABLE prefs(key TEXT PRIMARY KEY, value TEXT NOT NULL)")
    db.execute("INSERT INTO prefs VALUES('SaveData', ?)", (RECORD,))
    db.commit()
    db.close()


def stored_counter(path):
    """The counter in the current deck's name as the file holds it; None for a new player's
    record (no rename yet); raises on a torn or unreadable record."""
    db = sqlite3.connect(path)
    try:
        row = db.execute("SELECT value FROM prefs WHERE key = 'SaveData'").fetchone()
    finally:
        db.close()
    record = json.loads(row[0])
    decks = record.get("partySaveDataList") or []
    deck = decks[record.get("nowDeckNumber", 0)] if decks else None
    name = (deck or {}).get("deckName") or ""
    return int(name[1:]) if name.startswith("c") else None


def write_script(path, first):
    with open(path, "w") as script:
        script.write("wait 1.6\nexpect PartyPanel visible\n")
        for n in range(first, first + RENAMES_PER_LAUNCH):
            script.write("type PartyPanel/deckNameField c%d\nexpect CotionPanel hidden\necho ack %d\n" % (n, n))


def launch_and_kill(binary, prefs, script, rng):
    """Runs the game until it has acknowledged a first save, kills it a moment later and
    returns the last acknowledged counter (None if it acknowledged none)."""
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    env["ASAN_OPTIONS"] = env.get("ASAN_OPTIONS", "") + ":detect_leaks=0"
    game = subprocess.Popen(
        [binary, "--language", "10", "--server", "http://127.0.0.1:9", "--prefs", prefs,
         "run", "--headless", "--script", script],
        stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    acks = []
    first = threading.Event()

    def read():
        for line in game.stdout:
            if line.startswith("ack "):
                acks.append(int(line.split()[1]))
                first.set()
        first.set()

    reader = threading.Thread(target=read)
    reader.start()
    first.wait(timeout=60)
    time.sleep(rng.uniform(0, 0.4))
    game.send_signal(signal.SIGKILL)
    game.wait()
    reader.join()
    return acks[-1] if acks else None


def worker(binary, index, kills, seed):
    rng = random.Random(seed * 1000 + index)
    folder = tempfile.mkdtemp(prefix="fuwarin-kill-")
    prefs = os.path.join(folder, "prefs.db")
    script = os.path.join(folder, "script.txt")
    make_store(prefs)
    acknowledged, lost, torn, checked, saves = None, 0, 0, 0, 0
    next_counter = 1
    for _ in range(kills):
        write_script(script, next_counter)
        ack = launch_and_kill(binary, prefs, script, rng)
        if ack is not None:
            acknowledged = ack
            saves += ack - next_counter + 1
        try:
            stored = stored_counter(prefs)
        except Exception as error:  # a record that does not read is the fault looked for
            torn += 1
            print("worker %d: the record does not read: %s" % (index, error), file=sys.stderr)
            continue
        checked += 1
        if acknowledged is not None and (stored is None or stored < acknowledged):
            lost += 1
            print("worker %d: acknowledged %s, stored %s" % (index, acknowledged, stored), file=sys.stderr)
        next_counter = max(next_counter, (stored or 0) + 1, (acknowledged or 0) + 1) + RENAMES_PER_LAUNCH
    subprocess.run(["rm", "-rf", folder])
    return checked, lost, torn, saves


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--binary", default=None)
    parser.add_argument("--kills", type=int, default=200)
    parser.add_argument("--parallel", type=int, default=4)
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()
    if args.kills < 1 or args.parallel < 1:
        parser.error("--kills and --parallel must be at least 1")
    binary = args.binary or default_binary()
    shares = [args.kills // args.parallel + (1 if i < args.kills % args.parallel else 0) for i in range(args.parallel)]
    started = time.time()
    with ThreadPoolExecutor(max_workers=args.parallel) as pool:
        results = list(pool.map(lambda i: worker(binary, i, shares[i], args.seed), range(args.parallel)))
    checked = sum(r[0] for r in results)
    lost = sum(r[1] for r in results)
    torn = sum(r[2] for r in results)
    saves = sum(r[3] for r in results)
    print("kill -9 campaign: %d kills during saves (%d saves acknowledged), %d records read back, "
          "%d acknowledged saves lost, %d torn records (%.0f s, %d at a time)"
          % (args.kills, saves, checked, lost, torn, time.time() - started, args.parallel))
    sys.exit(1 if lost or torn else 0)


if __name__ == "__main__":
    main()
