#!/usr/bin/env bash
# The balance tables of docs/DATA.md ("Difficulty"): every stage at the plausible player's full
# earnings and at half of them, five seeds each, then the full balance gate.
#   bench/balance_table.sh BUILD/fuwarin [JOBS]
set -euo pipefail
cd "$(dirname "$0")/.."
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
bin=$1
jobs=${2:-$(nproc)}
echo "fuwarin balance --seeds 5"
"$bin" --assets assets balance --seeds 5 --jobs "$jobs"
echo
echo "fuwarin balance --seeds 5 --strength 0.5"
# Some stages are meant to be lost at half the earnings; balance's status counts them.
"$bin" --assets assets balance --seeds 5 --strength 0.5 --jobs "$jobs" || true
echo
python3 tools/content/balance_gate.py "$bin" --assets assets --jobs "$jobs"
