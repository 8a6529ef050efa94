#!/usr/bin/env bash
# The game in a real window, under a virtual display (Xvfb):
#   bench/window_bench.sh BUILD/fuwarin [SECONDS]
# start: to Home's first frame shown, and the whole process (--scene Home), best of 5, in ms, with the dummy
# audio device and with none;
# tour: a new record's first run through the opening talk, the title and its wall of all 150
# characters, the terms, settings and the world map (the screen tour without its screenshots):
# the peak resident size, and the size five seconds after the tour;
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

# Best of 5 starts, each a new record, with the given audio driver: the first figure is the
# time until the game says Home's first frame is on screen (a script's echo after that frame),
# the second the whole process, its shutdown included.
printf 'frames 1\necho shown\n' > "$work/shown.txt"
shown_at() { grep -m1 -q '^shown$' && now_ms; }
best_start() {
    for i in 1 2 3 4 5; do
        start=$(now_ms)
        shown=$(SDL_AUDIODRIVER=$1 "$bin" "${game[@]}" --prefs "$work/start$1$i.db" run --script "$work/shown.txt" 2> /dev/null | shown_at)
        end=$(now_ms)
        awk -v a="$start" -v s="$shown" -v b="$end" 'BEGIN{printf "%.1f %.1f\n", s - a, b - a}'
    done | sort -n | head -1
}
print_start() {
    read -r shown whole <<< "$(best_start "$1")"
    echo "start to Home shown in a window$2: $shown ms; the whole process: $whole ms (best of 5)"
}
print_start dummy ""
# Closing an audio device, SDL waits two of its buffers for the sound to drain: without one
# the whole process shows what the game itself costs.
print_start none " without an audio device"

# The resident size of a running process in kB; empty once it is gone.
rss_of() { awk '/^VmRSS/ {print $2}' "/proc/$1/status" 2> /dev/null || true; }

# The resident size of a game running the script $1, sampled every 0.2 s: the peak, and the
# sample at which the game has echoed "settled".
resident_through() {
    "$bin" --assets assets --server http://127.0.0.1:9 --prefs "$work/tour.db" run --script "$1" > "$work/tour.log" 2>&1 &
    local pid=$! peak=0 settled=0 rss
    while kill -0 "$pid" 2> /dev/null; do
        rss=$(rss_of "$pid")
        if [ -n "$rss" ]; then
            [ "$rss" -gt "$peak" ] && peak=$rss
            [ "$settled" = 0 ] && grep -q '^settled$' "$work/tour.log" && settled=$rss
        fi
        sleep 0.2
    done
    wait "$pid" || { echo "the game failed:"; tail -5 "$work/tour.log"; exit 1; }
    echo "$((peak / 1024)) $((settled / 1024))"
}
{ grep -v '^screenshot' tests/scripts/screen_tour.txt; printf 'wait 5\necho settled\nwait 1\n'; } > "$work/tour.txt"
read -r peak settled <<< "$(resident_through "$work/tour.txt")"
echo "resident through a first run's tour of screens: peak $peak MB; five seconds after it $settled MB"

{
    echo "wait 1"
    for _ in $(seq $((seconds * 2))); do printf 'key F1\nwait 0.25\nkey F1\nwait 0.25\n'; done
} > "$work/loop.txt"
"$bin" "${game[@]}" --prefs "$work/loop.db" run --script "$work/loop.txt" > "$work/game.log" 2>&1 &
game_pid=$!
samples=()
sleep 5  # Home is up by the first sample
while kill -0 "$game_pid" 2> /dev/null; do
    rss=$(rss_of "$game_pid")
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
