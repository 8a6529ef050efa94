#!/usr/bin/env bash
# The game in a real window, under a virtual display (Xvfb):
#   bench/window_bench.sh BUILD/fuwarin [SECONDS]
# start: the whole process to Home drawn once (--scene Home), best of 5, in ms, with the dummy
# audio device and with none;
# resident: a new record's window at Home for SECONDS (default 300), F1 pressed twice a second,
# sampled every 5 s: the first sample, the peak and the last, in MB, and the growth from the
# first minute to the last.
set -euo pipefail
cd "$(dirname "$0")/.."
bin=$(readlink -f "$1")
seconds=${2:-300}
work=$(mktemp -d)
xvfb_pid=
cleanup() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2> /dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# A display of our own: Xvfb picks a free number and writes it once it is ready.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3> "$work/display" > "$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy
game=(--assets assets --server http://127.0.0.1:9 --scene Home)
now_ms() { date +%s%N | awk '{printf "%.1f", $1 / 1e6}'; }

# Best of 5 starts, each a new record, with the given audio driver.
best_start() {
    for i in 1 2 3 4 5; do
        start=$(now_ms)
        SDL_AUDIODRIVER=$1 "$bin" "${game[@]}" --prefs "$work/start$1$i.db" run --frames 1 > /dev/null 2>&1
        end=$(now_ms)
        awk -v a="$start" -v b="$end" 'BEGIN{printf "%.1f\n", b - a}'
    done | sort -n | head -1
}
echo "start to Home drawn in a window: $(best_start dummy) ms (best of 5)"
# Closing an audio device, SDL waits two of its buffers for the sound to drain: without one
# the start shows what the game itself costs.
echo "the same without an audio device: $(best_start none) ms (best of 5)"

{
    echo "wait 1"
    for _ in $(seq $((seconds * 2))); do printf 'key F1\nwait 0.25\nkey F1\nwait 0.25\n'; done
} > "$work/loop.txt"
"$bin" "${game[@]}" --prefs "$work/loop.db" run --script "$work/loop.txt" > "$work/game.log" 2>&1 &
game_pid=$!
samples=()
sleep 5  # Home is up by the first sample
while kill -0 "$game_pid" 2> /dev/null; do
    rss=$(awk '/^VmRSS/ {print $2}' "/proc/$game_pid/status" 2> /dev/null || true)
    [ -n "$rss" ] && samples+=("$rss")
    sleep 5
done
wait "$game_pid" || { echo "the game failed:"; tail -5 "$work/game.log"; exit 1; }
printf '%s\n' "${samples[@]}" | awk -v s="$seconds" '
    { kb[NR] = $1; if ($1 > peak) peak = $1 }
    END {
        n = (NR < 12 ? NR : 12)  # a minute of samples
        for (i = 1; i <= n; i++) first += kb[i]
        for (i = NR - n + 1; i <= NR; i++) last += kb[i]
        printf "resident at Home over %d s: first %.0f MB, peak %.0f MB, last %.0f MB\n", s, kb[1] / 1024, peak / 1024, kb[NR] / 1024
        printf "growth from the first minute to the last: %+.1f MB\n", (last - first) / n / 1024
    }'
