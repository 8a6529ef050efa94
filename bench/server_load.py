#!/usr/bin/env python3
"""Load on a local fuwarin-server: many concurrent profile posts and ranking reads.

Starts the server on plain HTTP over loopback with a fresh database, runs WORKERS clients that
keep their connections open, each posting rising ranks for its own players and reading the
ranking in between, until REQUESTS requests are done or SECONDS have passed. Then it kills the
server outright, starts it again on the same database and checks that every acknowledged write
is there. Prints requests per second, p50 and p99 latency, errors and lost writes; exits non-zero
when there were errors or lost writes.
"""

import argparse
import http.client
import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time
import urllib.parse

PROFILE = "/Kalvento/UserData/mydata_post.php"
NEW_PROFILE = "/Kalvento/UserData/newmydata_post.php"
RANKING = "/Kalvento/UserData/ranking_get.php?version=0&lang=22"
DECK = "0,1,0," + "-1,0,-1," * 9
PLAYERS_PER_WORKER = 4  # workers x players stays within the 100 ranked players


def find_server(root):
    for build in ("build-server", "build", "build-test"):
        path = os.path.join(root, build, "server", "fuwarin-server")
        if os.access(path, os.X_OK):
            return path
    return None


class Server:
    def __init__(self, binary, directory, threads):
        self.binary, self.directory, self.threads = binary, directory, threads
        self.process = None
        self.port = None

    def start(self):
        log = open(os.path.join(self.directory, "server.log"), "ab")
        self.process = subprocess.Popen(
            [self.binary, "--listen", "127.0.0.1:0", "--db", os.path.join(self.directory, "load.db"),
             "--threads", str(self.threads)],
            stdout=subprocess.PIPE, stderr=log)
        log.close()
        line = self.process.stdout.readline().decode()
        if "listening on" not in line:
            with open(os.path.join(self.directory, "server.log"), errors="replace") as failed:
                raise SystemExit("the server did not start:\n" + failed.read())
        self.port = int(line.rsplit(":", 1)[1])

    def kill(self):
        self.process.send_signal(signal.SIGKILL)
        self.process.wait()

    def stop(self):
        self.process.send_signal(signal.SIGTERM)
        return self.process.wait(timeout=30)


class Worker(threading.Thread):
    def __init__(self, index, port, budget, deadline, read_every):
        super().__init__(daemon=True)
        self.index, self.port, self.budget, self.deadline, self.read_every = index, port, budget, deadline, read_every
        self.latencies = []
        self.errors = 0
        self.acknowledged = {}  # player -> last rank the server acknowledged
        self.unconfirmed = {}   # player -> ranks sent after it whose answer never came
        self.registered = set()
        self.connection = None

    def request(self, method, path, body=None):
        if self.connection is None:
            self.connection = http.client.HTTPConnection("127.0.0.1", self.port, timeout=30)
        headers = {"Content-Type": "application/x-www-form-urlencoded"} if body else {}
        started = time.perf_counter()
        try:
            self.connection.request(method, path, body=body, headers=headers)
            response = self.connection.getresponse()
            response.read()
            status = response.status
        except (OSError, http.client.HTTPException):
            self.connection.close()
            self.connection = None
            status = 0
        self.latencies.append(time.perf_counter() - started)
        return status

    def post_profile(self, player, rank):
        fields = [("uid", player), ("name", "load " + player), ("rank", rank), ("gold", rank * 10),
                  ("crystal", 1), ("expmeet", 2), ("language", 22), ("version", 0), ("deckdata", DECK)]
        path = PROFILE if player in self.registered else NEW_PROFILE
        status = self.request("POST", path, urllib.parse.urlencode(fields))
        if status == 200:
            self.registered.add(player)
            self.acknowledged[player] = rank
            self.unconfirmed[player] = set()
        else:
            self.errors += 1
            self.unconfirmed.setdefault(player, set()).add(rank)

    def run(self):
        players = ["w%02dp%d" % (self.index, p) for p in range(PLAYERS_PER_WORKER)]
        rank = 0
        done = 0
        while done < self.budget and time.monotonic() < self.deadline:
            if done % self.read_every == self.read_every - 1:
                if self.request("GET", RANKING) != 200:
                    self.errors += 1
            else:
                player = players[done % len(players)]
                if player == players[0]:
                    rank += 1
                self.post_profile(player, rank + self.index)
            done += 1
        if self.connection:
            self.connection.close()


def percentile(sorted_values, fraction):
    if not sorted_values:
        return 0.0
    return sorted_values[min(len(sorted_values) - 1, int(fraction * len(sorted_values)))]


def lost_writes(port, workers):
    connection = http.client.HTTPConnection("127.0.0.1", port, timeout=30)
    connection.request("GET", RANKING)
    ranking = {entry["uid"]: int(entry["rank"]) for entry in json.loads(connection.getresponse().read())}
    connection.close()
    lost = 0
    for worker in workers:
        for player, rank in worker.acknowledged.items():
            if ranking.get(player) != rank and ranking.get(player) not in worker.unconfirmed[player]:
                lost += 1
    return lost


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--server", default=find_server(root), help="path of the fuwarin-server binary")
    parser.add_argument("--workers", type=int, default=16, help="concurrent clients (at most 25)")
    parser.add_argument("--requests", type=int, default=20000, help="requests in all")
    parser.add_argument("--seconds", type=float, default=60, help="time limit of the run")
    parser.add_argument("--read-every", type=int, default=4, help="one ranking read per this many requests")
    parser.add_argument("--threads", type=int, default=4, help="worker threads of the server")
    args = parser.parse_args()
    if not args.server:
        raise SystemExit("no fuwarin-server binary found; build it or pass --server")
    workers_count = max(1, min(args.workers, 100 // PLAYERS_PER_WORKER))

    directory = tempfile.mkdtemp(prefix="fuwarin-load-")
    try:
        server = Server(args.server, directory, args.threads)
        server.start()
        budget = max(1, args.requests // workers_count)
        started = time.monotonic()
        workers = [Worker(i, server.port, budget, started + args.seconds, max(2, args.read_every))
                   for i in range(workers_count)]
        for worker in workers:
            worker.start()
        for worker in workers:
            worker.join()
        elapsed = time.monotonic() - started

        server.kill()
        server.start()
        lost = lost_writes(server.port, workers)
        stopped = server.stop()

        latencies = sorted(l for w in workers for l in w.latencies)
        errors = sum(w.errors for w in workers)
        print("fuwarin-server load: %d clients, %d requests in %.2f s" % (workers_count, len(latencies), elapsed))
        print("  requests per second  %.0f" % (len(latencies) / elapsed if elapsed else 0))
        print("  latency p50          %.2f ms" % (percentile(latencies, 0.50) * 1000))
        print("  latency p99          %.2f ms" % (percentile(latencies, 0.99) * 1000))
        print("  errors               %d" % errors)
        print("  lost writes          %d (after a kill and restart)" % lost)
        if stopped != 0:
            print("  the server exited with %d on stop; see its log" % stopped)
        return 0 if errors == 0 and lost == 0 and stopped == 0 else 1
    finally:
        shutil.rmtree(directory, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
