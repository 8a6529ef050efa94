#!/usr/bin/env python3
"""Load benchmark of fuwarin-server against a plain peer, driven by wrk.

Both servers get a fresh copy of one seeded database (and its secret) for every run, are pinned
to the same cores, and are loaded by wrk from other cores, one after the other in one run: the
ranking read, the save download with a wrong password, and the profile update, at each number of
connections, over plain HTTP and HTTPS. The peer (bench/server, cpp-httplib) runs at each of its
thread settings, and ours is compared with the best of them. Each server runs a few times in
turns with the others, and its best run counts. Before the load, every endpoint's
answer is checked to be byte for byte the same from both.

Prints req/s, p50, p99, errors, the share of wrk's connections that got answers, the CPU each
server and wrk used, and ours/peer; then the same as a Markdown table.
"""

import argparse
import http.client
import json
import os
import re
import shutil
import signal
import ssl
import subprocess
import sys
import tempfile
import threading
import time
import urllib.parse
from concurrent.futures import ThreadPoolExecutor
from dataclasses import dataclass

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
WRK_SCRIPT = os.path.join(ROOT, "bench", "server_wrk.lua")

DECK = "0,1,-1,-1,0,-1,-1,0,-1,-1,0,-1,-1,0,-1,-1,0,-1,-1,0,-1,-1,0,-1,-1,0,-1,-1,0,-1,"
PROFILE_PATH = "/Kalvento/UserData/mydata_post.php"
UPLOAD_PATH = "/Kalvento/TakeOverData/savedata_post.php"
RANKING = "/Kalvento/UserData/ranking_get.php?version=0&lang=22"
RESTORE_PLAYER = "benchplayer1"
WRONG_DOWNLOAD = f"/Kalvento/TakeOverData/savedata_get.php?pass=wrong1&userid={RESTORE_PLAYER}&version=0"
ENDPOINTS = {
    "ranking": ("ranking read", RANKING, False),
    "download": ("save download, wrong password", WRONG_DOWNLOAD, False),
    "profile": ("profile update", PROFILE_PATH, True),
}
UNLIMITED = "1000000000"


@dataclass
class Result:
    server: str
    requests_per_s: float
    p50_ms: float
    p99_ms: float
    errors: int
    served: int
    open: int
    server_cpu: float
    wrk_cpu: float


def seed_players(base_url, context, count):
    """Profiles of the game's shape, one in three with a key (shown under a public id), and
    names that need escaping."""
    def post(i):
        fields = {"uid": f"seed{i:05d}", "name": f"プレイヤー{i} \"q\" \\", "rank": str(i % 1500),
                  "gold": "100", "crystal": "5", "expmeet": "3", "language": "22", "version": "0",
                  "deckdata": DECK}
        if i % 3 == 0:
            fields["key"] = f"{i:032x}"
        return request(base_url, context, "POST", PROFILE_PATH, fields)[0]
    with ThreadPoolExecutor(16) as pool:
        statuses = list(pool.map(post, range(count)))
    if any(status != 200 for status in statuses):
        raise SystemExit(f"seeding failed: statuses {sorted(set(statuses))}")
    record = json.dumps({"userName": "bench", "decks": [DECK] * 3, "characters": list(range(1000))})
    fields = {"pass": "right1", "userid": RESTORE_PLAYER, "savedata": record, "version": "0"}
    if request(base_url, context, "POST", UPLOAD_PATH, fields)[0] != 200:
        raise SystemExit("seeding the take-over record failed")


def request(base_url, context, method, target, fields=None):
    url = urllib.parse.urlsplit(base_url)
    if url.scheme == "https":
        connection = http.client.HTTPSConnection(url.hostname, url.port, timeout=10, context=context)
    else:
        connection = http.client.HTTPConnection(url.hostname, url.port, timeout=10)
    try:
        body = urllib.parse.urlencode(fields) if fields else None
        headers = {"Content-Type": "application/x-www-form-urlencoded"} if fields else {}
        connection.request(method, target, body=body, headers=headers)
        response = connection.getresponse()
        return response.status, response.read()
    finally:
        connection.close()


class Running:
    """A server process started on a fresh copy of the seeded database."""

    def __init__(self, command, cores, workdir):
        self.log = open(os.path.join(workdir, "server.log"), "ab")
        self.process = subprocess.Popen(["taskset", "-c", cores] + command, stdout=subprocess.PIPE,
                                        stderr=self.log)
        line = self.process.stdout.readline().decode()
        match = re.search(r"listening on (\S+)", line)
        if not match:
            self.stop()
            raise SystemExit(f"server did not start: {command} said {line!r}; see {workdir}/server.log")
        self.url = match.group(1)
        self.port = int(self.url.rsplit(":", 1)[1])

    def cpu_seconds(self):
        with open(f"/proc/{self.process.pid}/stat") as stat:
            fields = stat.read().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")

    def stop(self):
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGTERM)
            try:
                self.process.wait(15)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self.log.close()


def connections_served(port):
    """Of wrk's open connections to the port, how many have received anything."""
    output = subprocess.run(["ss", "-tinH", "state", "established", f"( dport = :{port} )"],
                            capture_output=True, text=True).stdout
    # each socket is a line with its addresses, then a line of its TCP details
    details = [line for line in output.splitlines() if line.startswith((" ", "\t"))]
    received = [int(m.group(1)) if (m := re.search(r"bytes_received:(\d+)", line)) else 0 for line in details]
    return sum(1 for r in received if r > 0), len(received)


def run_wrk(args, url, connections, writes):
    threads = min(connections, args.wrk_threads)
    env = dict(os.environ, FUWARIN_BENCH_WRITES="1" if writes else "0")
    command = ["taskset", "-c", args.client_cores, "wrk", "-t", str(threads), "-c", str(connections),
               "-d", f"{args.seconds}s", "--timeout", "5s", "-s", WRK_SCRIPT, url]
    start = os.times()
    process = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, env=env, text=True)
    return process, start


def measure(args, server, url, connections, writes):
    port = int(urllib.parse.urlsplit(url).port)
    cpu_before = server.cpu_seconds()
    process, times_before = run_wrk(args, url, connections, writes)
    # the connections' shares are looked at shortly before wrk closes them
    time.sleep(max(args.seconds - 0.4, args.seconds * 0.8))
    served, open_count = connections_served(port)
    output, _ = process.communicate()
    times_after = os.times()
    server_cpu = (server.cpu_seconds() - cpu_before) / args.seconds
    wrk_cpu = ((times_after.children_user - times_before.children_user) +
               (times_after.children_system - times_before.children_system)) / args.seconds
    match = re.search(r"FUWARIN_RESULT (.*)", output)
    if process.returncode != 0 or not match:
        raise SystemExit(f"wrk failed on {url}:\n{output}")
    values = {key: int(value) for key, value in (part.split("=") for part in match.group(1).split())}
    errors = sum(values[k] for k in ("connect", "read", "write", "timeout", "status"))
    return (values["requests"] / (values["duration_us"] / 1e6), values["p50_us"] / 1000, values["p99_us"] / 1000,
            errors, served, open_count, server_cpu, wrk_cpu)


class Bench:
    def __init__(self, args):
        self.args = args
        self.work = tempfile.mkdtemp(prefix="fuwarin-bench-")
        self.context = ssl.create_default_context()
        self.context.check_hostname = False
        self.context.verify_mode = ssl.CERT_NONE
        self.seed = os.path.join(self.work, "seed")
        os.makedirs(self.seed)
        self.cert, self.key = self.make_certificate()

    def make_certificate(self):
        cert, key = os.path.join(self.work, "cert.pem"), os.path.join(self.work, "key.pem")
        subprocess.run(["openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                        "-nodes", "-keyout", key, "-out", cert, "-days", "2", "-subj", "/CN=127.0.0.1"],
                       check=True, capture_output=True)
        return cert, key

    def ours(self, db, tls):
        command = [self.args.server, "--listen", "127.0.0.1:0", "--db", db, "--threads", str(self.args.threads),
                   "--access-log", "off", "--max-connections", "1024", "--max-connections-per-address", "1024",
                   "--restore-failures-per-address", UNLIMITED, "--restore-failures-per-id-and-address", UNLIMITED,
                   "--restore-failures-per-id", UNLIMITED]
        return command + (["--cert", self.cert, "--key", self.key] if tls else [])

    def peer(self, db, tls, threads):
        command = [self.args.peer, "--db", db, "--threads", str(threads), "--failures-allowed", UNLIMITED]
        return command + (["--cert", self.cert, "--key", self.key] if tls else [])

    def build_seed(self):
        server = Running(self.ours(os.path.join(self.seed, "db"), False), self.args.cores, self.seed)
        try:
            seed_players(server.url, self.context, self.args.players)
        finally:
            server.stop()

    def start(self, name, tls):
        """A fresh copy of the seed for each run: writes of one run never reach the next."""
        workdir = tempfile.mkdtemp(dir=self.work)
        for file in os.listdir(self.seed):
            if file.startswith("db"):
                shutil.copy(os.path.join(self.seed, file), workdir)
        db = os.path.join(workdir, "db")
        command = self.ours(db, tls) if name == "ours" else self.peer(db, tls, int(name.split()[1]))
        return Running(command, self.args.cores, workdir)

    def servers(self):
        return ["ours"] + [f"peer {t}" for t in self.args.peer_threads]

    def check_same_answers(self, tls):
        for key in self.args.endpoints:
            _, target, writes = ENDPOINTS[key]
            answers = {}
            for name in self.servers():
                server = self.start(name, tls)
                try:
                    fields = {"uid": "check1", "name": "n", "rank": "1", "gold": "0", "crystal": "0",
                              "expmeet": "0", "language": "22", "version": "0", "deckdata": DECK}
                    answers[name] = request(server.url, self.context, "POST" if writes else "GET", target,
                                            fields if writes else None)
                finally:
                    server.stop()
            if len(set(answers.values())) != 1 or answers["ours"][0] != 200:
                raise SystemExit(f"{key}: the servers answer differently: "
                                 + ", ".join(f"{n}: {s} {b[:80]!r}" for n, (s, b) in answers.items()))

    def run(self):
        self.build_seed()
        rows = []
        for tls in self.args.schemes:
            self.check_same_answers(tls)
            for key in self.args.endpoints:
                for connections in self.args.connections:
                    rows.append((key, tls, connections, self.measure_rounds(tls, key, connections)))
        return rows

    def measure_rounds(self, tls, key, connections):
        """Each server's best of its rounds, the rounds taken in turns so that a busy moment of the
        machine falls on all of them alike."""
        rounds = {name: [] for name in self.servers()}
        for _ in range(self.args.rounds):
            for name in self.servers():
                rounds[name].append(self.measure_one(name, tls, key, connections))
        return [max(results, key=lambda r: r.requests_per_s) for results in rounds.values()]

    def measure_one(self, name, tls, key, connections):
        _, target, writes = ENDPOINTS[key]
        server = self.start(name, tls)
        try:
            values = measure(self.args, server, server.url + target, connections, writes)
        finally:
            server.stop()
        result = Result(name, *values)
        print(f"  {'https' if tls else 'http':5} {key:8} {connections:3} conns  {name:8} "
              f"{result.requests_per_s:10.0f} req/s  p50 {result.p50_ms:6.3f} ms  p99 {result.p99_ms:6.3f} ms  "
              f"errors {result.errors}  served {result.served}/{result.open}  "
              f"cpu server {result.server_cpu:.2f} wrk {result.wrk_cpu:.2f}", flush=True)
        return result


def markdown(rows):
    lines = ["| endpoint | conns | ours req/s | p50 ms | p99 ms | errors | served | best peer req/s (threads) "
             "| peer p99 ms | peer served | ours/peer |",
             "|---|---|---|---|---|---|---|---|---|---|---|"]
    for key, tls, connections, results in rows:
        ours = results[0]
        peer = max(results[1:], key=lambda r: r.requests_per_s)
        name = ENDPOINTS[key][0] + (" (HTTPS)" if tls else "")
        lines.append(f"| {name} | {connections} | {ours.requests_per_s / 1000:.1f}k | {ours.p50_ms:.2f} | "
                     f"{ours.p99_ms:.2f} | {ours.errors} | {ours.served}/{ours.open} | "
                     f"{peer.requests_per_s / 1000:.1f}k ({peer.server.split()[1]}) | {peer.p99_ms:.2f} | "
                     f"{peer.served}/{peer.open} | {ours.requests_per_s / peer.requests_per_s:.2f} |")
    return "\n".join(lines)


def default_cores(part):
    """Four cores for the servers and up to eight others for wrk; half and half on a small machine."""
    count = os.cpu_count() or 2
    servers = min(4, max(1, count // 2))
    first, last = (0, servers - 1) if part == 0 else (servers, min(count - 1, servers + 7))
    return f"{first}-{max(first, last)}"


def faults(rows):
    """What keeps our side of the run from counting: errors, or a connection never answered."""
    found = []
    for key, tls, connections, results in rows:
        ours = results[0]
        if ours.errors or ours.served < ours.open or ours.open < connections:
            found.append(f"{key} {'https' if tls else 'http'} {connections}: {ours.errors} errors, "
                         f"{ours.served}/{ours.open} connections served")
    return found


def number_list(text):
    return [int(part) for part in text.split(",")]


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--server", default=os.path.join(ROOT, "build-release/server/fuwarin-server"))
    parser.add_argument("--peer", default=os.path.join(ROOT, "build-release/bench/server/fuwarin-peer"))
    parser.add_argument("--seconds", type=int, default=3, help="length of each wrk run")
    parser.add_argument("--rounds", type=int, default=3, help="runs of each server, of which the best counts")
    parser.add_argument("--connections", type=number_list, default=[1, 16, 64])
    parser.add_argument("--endpoints", type=lambda t: t.split(","), default=list(ENDPOINTS))
    parser.add_argument("--schemes", type=lambda t: [s == "https" for s in t.split(",")], default=[False, True],
                        help="http,https")
    parser.add_argument("--threads", type=int, default=4, help="our worker threads")
    parser.add_argument("--peer-threads", type=number_list, default=[4, 16, 64])
    parser.add_argument("--cores", default=default_cores(0), help="the cores both servers are pinned to")
    parser.add_argument("--client-cores", default=default_cores(1), help="the cores wrk is pinned to")
    parser.add_argument("--wrk-threads", type=int, default=8)
    parser.add_argument("--players", type=int, default=1000, help="profiles in the seeded database")
    parser.add_argument("--keep", action="store_true", help="keep the work folder (databases, logs)")
    args = parser.parse_args()
    for binary in (args.server, args.peer):
        if not os.access(binary, os.X_OK):
            raise SystemExit(f"{binary} is not built (see server/README.md)")
    if not shutil.which("wrk"):
        raise SystemExit("wrk is not installed (Debian package wrk)")
    bench = Bench(args)
    try:
        print(f"servers on cores {args.cores}, wrk on {args.client_cores}, best of {args.rounds} runs of "
              f"{args.seconds} s", flush=True)
        rows = bench.run()
        print()
        print(markdown(rows))
        problems = faults(rows)
        for problem in problems:
            print(f"fuwarin-server: {problem}", file=sys.stderr)
        return 1 if problems else 0
    finally:
        if args.keep:
            print(f"work folder: {bench.work}")
        else:
            shutil.rmtree(bench.work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
