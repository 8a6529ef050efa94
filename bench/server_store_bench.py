#!/usr/bin/env python3
"""Load benchmark of fuwarin-server on its two stores, driven by wrk.

One instance on SQLite, with all the server cores, against two instances sharing one PostgreSQL
database, with half of them each, loaded side by side by two wrk processes (half the connections
each; one connection goes to the first instance alone). PostgreSQL, started for the run in a
temporary folder on a socket there, runs on cores of its own. Every run starts from a fresh copy
of one seeded database (the SQLite file copied, the PostgreSQL one made from it with the copy
tool and then cloned as a template), with one secret. The endpoints are those of
server_bench.py, over plain HTTP: TLS costs the same on both stores.

Prints req/s, p50, p99 and errors of each side, the CPU of the servers and of PostgreSQL, and
postgresql/sqlite; then the same as a Markdown table.
"""

import argparse
import os
import pwd
import re
import shutil
import subprocess
import sys
import tempfile
import time

from server_bench import (ENDPOINTS, ROOT, UNLIMITED, WRK_SCRIPT, Running, default_cores, number_list, require,
                          seed_players)


def postgres_binaries():
    base = "/usr/lib/postgresql"
    versions = sorted(os.listdir(base), key=lambda v: int(v) if v.isdigit() else 0) if os.path.isdir(base) else []
    for version in reversed(versions):
        bin_dir = os.path.join(base, version, "bin")
        if os.access(os.path.join(bin_dir, "initdb"), os.X_OK):
            return bin_dir
    raise SystemExit("PostgreSQL is not installed (Debian package postgresql)")


class Cluster:
    """A PostgreSQL of the run's own, as an unprivileged user when the bench runs as root."""

    def __init__(self, work, cores):
        self.bin = postgres_binaries()
        self.dir = os.path.join(work, "postgres")
        os.makedirs(self.dir)
        self.user = "postgres" if os.geteuid() == 0 else pwd.getpwuid(os.geteuid()).pw_name
        if os.geteuid() == 0:
            shutil.chown(work, "postgres")
            shutil.chown(self.dir, "postgres")
        self.as_user([f"{self.bin}/initdb", "-D", f"{self.dir}/data", "-A", "trust", "-E", "UTF8", "--locale=C",
                      "-U", self.user], check=True, capture_output=True)
        self.log = open(os.path.join(self.dir, "log"), "ab")
        self.process = subprocess.Popen(
            self.prefix() + ["taskset", "-c", cores, f"{self.bin}/postgres", "-D", f"{self.dir}/data", "-k", self.dir,
                             "-c", "listen_addresses=", "-c", "max_connections=300", "-c", "shared_buffers=256MB"],
            stdout=self.log, stderr=self.log)
        for _ in range(300):
            if subprocess.run([f"{self.bin}/pg_isready", "-h", self.dir, "-q"]).returncode == 0:
                return
            time.sleep(0.05)
        raise SystemExit(f"PostgreSQL did not start; see {self.dir}/log")

    def prefix(self):
        return ["runuser", "-u", "postgres", "--"] if os.geteuid() == 0 else []

    def as_user(self, command, **kwargs):
        return subprocess.run(self.prefix() + command, **kwargs)

    def url(self, database):
        return f"postgresql:///{database}?host={self.dir}&user={self.user}"

    def sql(self, text):
        subprocess.run(["psql", "-q", "-X", "-v", "ON_ERROR_STOP=1", self.url("postgres"), "-c", text], check=True,
                       capture_output=True)

    def cpu_seconds(self):
        """Of the postmaster and the backends it has now."""
        total = 0
        for pid in [self.process.pid] + children_of(self.process.pid):
            total += process_cpu(pid)
        return total

    def stop(self):
        self.process.terminate()
        self.process.wait(30)
        self.log.close()


def process_cpu(pid):
    try:
        with open(f"/proc/{pid}/stat") as stat:
            fields = stat.read().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")
    except FileNotFoundError:
        return 0


def children_of(pid):
    found = []
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                with open(f"/proc/{entry}/stat") as stat:
                    if int(stat.read().rsplit(")", 1)[1].split()[1]) == pid:
                        found.append(int(entry))
            except (FileNotFoundError, ProcessLookupError):
                pass
    # the postmaster runs under runuser, whose child it is
    return found + [grandchild for child in found for grandchild in children_of(child)]


def split_cores(cores):
    first, last = (int(part) for part in cores.split("-"))
    middle = first + (last - first + 1) // 2
    return f"{first}-{max(first, middle - 1)}", f"{min(middle, last)}-{last}"


def start_wrk(args, url, connections, writes, prefix):
    env = dict(os.environ, FUWARIN_BENCH_WRITES="1" if writes else "0", FUWARIN_BENCH_PREFIX=prefix)
    command = ["taskset", "-c", args.client_cores, "wrk", "-t", str(min(connections, args.wrk_threads)), "-c",
               str(connections), "-d", f"{args.seconds}s", "--timeout", "5s", "-s", WRK_SCRIPT, url]
    return subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, env=env, text=True)


def wrk_result(process, url):
    output, _ = process.communicate()
    match = re.search(r"FUWARIN_RESULT (.*)", output)
    if process.returncode != 0 or not match:
        raise SystemExit(f"wrk failed on {url}:\n{output}")
    values = {key: int(value) for key, value in (part.split("=") for part in match.group(1).split())}
    errors = sum(values[k] for k in ("connect", "read", "write", "timeout", "status"))
    return values["requests"] / (values["duration_us"] / 1e6), values["p50_us"] / 1000, values["p99_us"] / 1000, errors


class StoreBench:
    def __init__(self, args):
        self.args = args
        self.work = tempfile.mkdtemp(prefix="fuwarin-store-bench-")
        os.chmod(self.work, 0o755)
        self.seed = os.path.join(self.work, "seed")
        os.makedirs(self.seed)
        self.cluster = Cluster(self.work, args.db_cores)
        self.runs = 0

    def ours(self, db, cores, threads):
        command = [self.args.server, "--listen", "127.0.0.1:0", "--db", db, "--threads", str(threads),
                   "--access-log", "off", "--max-connections", "1024", "--max-connections-per-address", "1024",
                   "--restore-failures-per-address", UNLIMITED, "--restore-failures-per-id-and-address", UNLIMITED,
                   "--restore-failures-per-id", UNLIMITED, "--secret-file", os.path.join(self.seed, "db.secret")]
        if db.startswith("postgresql:"):
            command += ["--db-pool", str(threads * 2)]
        return command

    def build_seed(self):
        db = os.path.join(self.seed, "db")
        with open(db + ".secret", "w") as secret:
            secret.write(os.urandom(32).hex() + "\n")
        server = Running(self.ours(db, self.args.cores, self.args.threads), self.args.cores, self.seed)
        try:
            seed_players(server.url, None, self.args.players)
        finally:
            server.stop()
        self.cluster.sql("CREATE DATABASE seed")
        subprocess.run([self.args.server, "copy", "--from", db, "--to", self.cluster.url("seed")], check=True,
                       capture_output=True)

    def sqlite_run(self, target, connections, writes):
        workdir = tempfile.mkdtemp(dir=self.work)
        for file in os.listdir(self.seed):
            if file.startswith("db") and not file.endswith(".secret"):
                shutil.copy(os.path.join(self.seed, file), workdir)
        server = Running(self.ours(os.path.join(workdir, "db"), self.args.cores, self.args.threads),
                         self.args.cores, workdir)
        try:
            cpu = server.cpu_seconds()
            process = start_wrk(self.args, server.url + target, connections, writes, "a")
            result = wrk_result(process, server.url)
            return result + ((server.cpu_seconds() - cpu) / self.args.seconds, 0.0)
        finally:
            server.stop()

    def postgres_run(self, target, connections, writes):
        self.runs += 1
        database = f"run{self.runs}"
        self.cluster.sql(f"CREATE DATABASE {database} TEMPLATE seed")
        url = self.cluster.url(database)
        halves = split_cores(self.args.cores)
        threads = max(1, self.args.threads // 2)
        servers = []
        try:
            for cores in halves:
                workdir = tempfile.mkdtemp(dir=self.work)
                servers.append(Running(self.ours(url, cores, threads), cores, workdir))
            shares = [connections] if connections == 1 else [connections // 2, connections - connections // 2]
            cpu = [server.cpu_seconds() for server in servers]
            db_cpu = self.cluster.cpu_seconds()
            processes = [start_wrk(self.args, server.url + target, share, writes, prefix)
                         for server, share, prefix in zip(servers, shares, "ab")]
            results = [wrk_result(process, server.url) for process, server in zip(processes, servers)]
            server_cpu = sum(s.cpu_seconds() - c for s, c in zip(servers, cpu)) / self.args.seconds
            db_cpu = (self.cluster.cpu_seconds() - db_cpu) / self.args.seconds
            return (sum(r[0] for r in results), max(r[1] for r in results), max(r[2] for r in results),
                    sum(r[3] for r in results), server_cpu, db_cpu)
        finally:
            for server in servers:
                server.stop()

    def run(self):
        self.build_seed()
        rows = []
        for key in self.args.endpoints:
            _, target, writes = ENDPOINTS[key]
            for connections in self.args.connections:
                best = {}
                for _ in range(self.args.rounds):
                    for store, run in (("sqlite", self.sqlite_run), ("postgresql", self.postgres_run)):
                        result = run(target, connections, writes)
                        print(f"  {key:8} {connections:3} conns  {store:10} {result[0]:10.0f} req/s  "
                              f"p50 {result[1]:6.3f} ms  p99 {result[2]:6.3f} ms  errors {result[3]}  "
                              f"cpu servers {result[4]:.2f} postgresql {result[5]:.2f}", flush=True)
                        if store not in best or result[0] > best[store][0]:
                            best[store] = result
                rows.append((key, connections, best["sqlite"], best["postgresql"]))
        return rows

    def close(self):
        self.cluster.stop()
        if self.args.keep:
            print(f"work folder: {self.work}")
        else:
            shutil.rmtree(self.work, ignore_errors=True)


def markdown(rows):
    lines = ["| endpoint | conns | SQLite, 1 instance req/s | p50 ms | p99 ms | PostgreSQL, 2 instances req/s "
             "| p50 ms | p99 ms | errors | CPU servers / PostgreSQL | postgresql/sqlite |",
             "|---|---|---|---|---|---|---|---|---|---|---|"]
    for key, connections, lite, pg in rows:
        lines.append(f"| {ENDPOINTS[key][0]} | {connections} | {lite[0] / 1000:.1f}k | {lite[1]:.2f} | {lite[2]:.2f} | "
                     f"{pg[0] / 1000:.1f}k | {pg[1]:.2f} | {pg[2]:.2f} | {lite[3]} / {pg[3]} | "
                     f"{pg[4]:.1f} / {pg[5]:.1f} | {pg[0] / lite[0]:.2f} |")
    return "\n".join(lines)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--server", default=os.path.join(ROOT, "build-release/server/fuwarin-server"))
    parser.add_argument("--seconds", type=int, default=3, help="length of each wrk run")
    parser.add_argument("--rounds", type=int, default=3, help="runs of each side, of which the best counts")
    parser.add_argument("--connections", type=number_list, default=[1, 16, 64])
    parser.add_argument("--endpoints", type=lambda t: t.split(","), default=list(ENDPOINTS))
    parser.add_argument("--threads", type=int, default=4, help="worker threads of the SQLite instance; each "
                        "PostgreSQL instance has half")
    parser.add_argument("--cores", default=default_cores(0), help="the servers' cores, halved between two instances")
    parser.add_argument("--client-cores", default=default_cores(1), help="the cores wrk is pinned to")
    parser.add_argument("--db-cores", default="12-14", help="PostgreSQL's cores")
    parser.add_argument("--wrk-threads", type=int, default=8)
    parser.add_argument("--players", type=int, default=1000, help="profiles in the seeded database")
    parser.add_argument("--keep", action="store_true", help="keep the work folder (databases, logs)")
    args = parser.parse_args()
    require(args.server)
    bench = StoreBench(args)
    try:
        print(f"servers on cores {args.cores}, PostgreSQL on {args.db_cores}, wrk on {args.client_cores}, "
              f"best of {args.rounds} runs of {args.seconds} s", flush=True)
        rows = bench.run()
        print()
        print(markdown(rows))
        errors = sum(lite[3] + pg[3] for _, _, lite, pg in rows)
        return 1 if errors else 0
    finally:
        bench.close()


if __name__ == "__main__":
    sys.exit(main())
