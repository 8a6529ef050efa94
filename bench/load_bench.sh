#!/usr/bin/env bash
# Loading figures of one or two builds, measured in one run (best of 5):
#   bench/load_bench.sh BUILD/fuwarin [OTHER/fuwarin]
# simulate: map 0 stage 0, game time against the program's own wall time (setup included);
# home: the whole process to Home drawn once headless (--scene Home), wall ms and peak resident MB.
set -euo pipefail
cd "$(dirname "$0")/.."
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
prefs=$(mktemp -d)
trap 'rm -rf "$prefs"' EXIT

best() { sort -n | head -1; }
now_ms() { date +%s%N | awk '{printf "%.1f", $1 / 1e6}'; }

simulate_ratio() {
    for _ in 1 2 3 4 5; do
        "$1" --assets assets simulate --map 0 --stage 0 |
            python3 -c 'import json,sys; r=json.loads(sys.stdin.read().splitlines()[-1]); print(r["gameSeconds"]*1000/r["wallMs"])'
    done | sort -rn | head -1
}

home() {  # wall ms, then peak resident MB
    local walls=() rss=()
    for i in 1 2 3 4 5; do
        local start end
        start=$(now_ms)
        /usr/bin/time -o "$prefs/rss" -f %M "$1" --assets assets --prefs "$prefs/p$i.db" \
            --server http://127.0.0.1:9 --scene Home run --headless --frames 1 > /dev/null 2>&1
        end=$(now_ms)
        walls+=("$(awk -v a="$start" -v b="$end" 'BEGIN{printf "%.1f", b - a}')")
        rss+=("$(tail -1 "$prefs/rss")")
    done
    printf '%s %s\n' "$(printf '%s\n' "${walls[@]}" | best)" \
        "$(printf '%s\n' "${rss[@]}" | best | awk '{printf "%.0f", $1 / 1024}')"
}

printf '%-34s %14s %14s %14s\n' "figure" "build" "other" "other/build"
row() { printf '%-34s %14s %14s %14s\n' "$1" "$2" "${3:--}" "${4:--}"; }
ratio() { [ -n "${2:-}" ] && awk -v a="$1" -v b="$2" 'BEGIN{printf "%.2f", b / a}' || true; }

s1=$(simulate_ratio "$1"); s2=""; [ $# -gt 1 ] && s2=$(simulate_ratio "$2")
row "simulate 0/0 (x real time)" "$(printf %.0f "$s1")" "${s2:+$(printf %.0f "$s2")}" "$(ratio "$s1" "$s2")"
read -r w1 m1 < <(home "$1"); w2=""; m2=""
[ $# -gt 1 ] && read -r w2 m2 < <(home "$2")
row "start to Home headless (ms)" "$w1" "$w2" "$(ratio "$w1" "$w2")"
row "start to Home headless (MB peak)" "$m1" "$m2" "$(ratio "$m1" "$m2")"
