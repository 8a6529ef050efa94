#!/usr/bin/env bash
# The balance table on one job and on N (default: the core count), best of 5 wall times each,
# measured in one run; checks that both print the same table.
#   bench/balance_bench.sh BUILD/fuwarin [N]
# Other work on the machine takes cores from the N jobs: the load average is printed with them.
set -euo pipefail
cd "$(dirname "$0")/.."
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
bin=$1
jobs=${2:-$(nproc)}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

now_ms() { date +%s%N | awk '{printf "%.1f", $1 / 1e6}'; }

wall() {  # best wall ms of five tables on $1 jobs
    for i in 1 2 3 4 5; do
        local start end
        start=$(now_ms)
        "$bin" --assets assets balance --jobs "$1" > "$out/table$1.txt"
        end=$(now_ms)
        awk -v a="$start" -v b="$end" 'BEGIN{printf "%.1f\n", b - a}'
    done | sort -n | head -1
}

one=$(wall 1)
many=$(wall "$jobs")
cmp -s "$out/table1.txt" "$out/table$jobs.txt" || { echo "the tables differ" >&2; exit 1; }
printf 'balance, 1 job:    %8s ms\n' "$one"
printf 'balance, %2d jobs:  %8s ms\n' "$jobs" "$many"
awk -v a="$one" -v b="$many" -v n="$jobs" \
    'BEGIN{printf "speed-up:          %8.2f x (goal >= %.1f x)\n", a / b, 0.6 * n}'
printf 'load average:      %s\n' "$(cut -d' ' -f1-3 /proc/loadavg)"
