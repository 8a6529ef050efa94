#!/usr/bin/env bash
# The game opens a real window (under a virtual display) and renders Japanese and English text
# offscreen into a PNG.
set -euo pipefail
bin="$BUILD_DIR/fuwarin"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
# The display stack (GL drivers, dbus) keeps allocations past exit that are not ours to free.
ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" SDL_VIDEODRIVER=x11 xvfb-run -a "$bin" --scene PlatformCheck run --frames 72
"$bin" --scene PlatformCheck screenshot --out "$out/shot.png"
python3 - "$out/shot.png" <<'PY'
import struct, sys, zlib
data = open(sys.argv[1], 'rb').read()
assert data[:8] == b'\x89PNG\r\n\x1a\n', 'not a PNG'
width, height = struct.unpack('>II', data[16:24])
assert (width, height) == (414, 736), (width, height)
print(f'screenshot {width}x{height}, {len(data)} bytes')
PY
