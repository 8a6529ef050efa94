#!/usr/bin/env bash
# The difficulty curve on its quick set: one summon wins the first stage, fixed tricks lose,
# every stage is won at full earnings with bosses that cost lives, and at half the earnings the
# win rate falls along the maps and from map to map. The full set and table: docs/DATA.md.
set -euo pipefail
cd "$(dirname "$0")/../.."
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
python3 tools/content/balance_gate.py "${BUILD_DIR:-build-test}/fuwarin" --quick --jobs "$(nproc 2> /dev/null || echo 2)"
