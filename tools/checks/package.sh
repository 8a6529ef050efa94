#!/usr/bin/env bash
# The .deb packages of the game and of its server, made from the build and installed into a
# scratch root: the installed game finds its data there and starts headless, and the server's
# package brings a systemd unit that runs it as a user of its own.
set -euo pipefail
build=${BUILD_DIR:-build-test}
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT

(cd "$build" && cpack -G DEB -B "$root/debs" > "$root/cpack.log" 2>&1) || { cat "$root/cpack.log"; exit 1; }
game_deb=$(ls "$root"/debs/fuwarin_*.deb)
server_deb=$(ls "$root"/debs/fuwarin-server_*.deb)
for deb in "$game_deb" "$server_deb"; do dpkg-deb -x "$deb" "$root/fs"; done
fs=$root/fs

fail() { echo "package: $*" >&2; exit 1; }
game=$fs/usr/bin/fuwarin
"$game" --version | grep -q '^fuwarin [0-9]' || fail "fuwarin --version"
# The installed game's data is the installed copy beside it, not the source tree's.
"$game" --help | grep -qF "$fs/usr/share/fuwarin/assets" || fail "the installed game does not use its installed data"
"$game" check-data > "$root/check.log" || { cat "$root/check.log"; fail "the installed data does not check"; }
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$game" --prefs "$root/prefs.db" --server http://127.0.0.1:9 \
  screenshot --out "$root/home.png" > "$root/run.log" 2>&1 || { cat "$root/run.log"; fail "the installed game does not start headless"; }
[ -s "$root/home.png" ] || fail "no picture from the installed game"

grep -q '^Exec=fuwarin$' "$fs/usr/share/applications/fuwarin.desktop" || fail "menu entry"
[ -s "$fs/usr/share/icons/hicolor/512x512/apps/fuwarin.png" ] || fail "icon"
[ -s "$fs/usr/share/man/man6/fuwarin.6" ] || fail "manual"

"$fs/usr/bin/fuwarin-server" --help > /dev/null || fail "fuwarin-server --help"
unit=$fs/usr/lib/systemd/system/fuwarin-server.service
grep -q '^User=fuwarin-server$' "$unit" || fail "the server's unit does not run as its own user"
dpkg-deb -e "$server_deb" "$root/control"
grep -q 'useradd --system' "$root/control/postinst" || fail "the server's package makes no user"
echo "packages: $(basename "$game_deb") $(basename "$server_deb")"
