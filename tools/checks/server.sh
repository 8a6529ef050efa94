#!/usr/bin/env bash
# The server's own tests run under ctest; this adds a short run of its load script, which must
# finish without errors or lost writes after the server is killed mid-life, and a moment of the
# wrk benchmark, whose peer must give the same answers and whose runs must have no errors.
set -euo pipefail
cd "$(dirname "$0")/../.."
server="${BUILD_DIR:-build-test}/server/fuwarin-server"
if [ ! -x "$server" ]; then
  echo "fuwarin-server not built (FUWARIN_SERVER=OFF?): skipping its load check"
  exit 0
fi
python3 bench/server_load.py --server "$server" --workers 8 --requests 1500 --seconds 60
peer="${BUILD_DIR:-build-test}/bench/server/fuwarin-peer"
if [ ! -x "$peer" ]; then
  echo "fuwarin-peer not built (no cpp-httplib?): skipping the benchmark's smoke run"
  exit 0
fi
python3 bench/server_bench.py --server "$server" --peer "$peer" --seconds 1 --rounds 1 --connections 4 --peer-threads 4 \
  --players 200
