#!/usr/bin/env bash
# The real game over preferences files that fail the way players' do: a full disk, a read-only
# folder, a file another program locks, a damaged page, something that is not a save file, a
# missing folder, a folder in the file's place, and a second running copy. Each case checks
# what the player is told, the exit status, and that the file's bytes are unchanged.
# The full disk and the read-only folder are small tmpfs mounts, made only when run as root.
set -euo pipefail
cd "$(dirname "$0")/../.."
bin="$BUILD_DIR/fuwarin"
py=/usr/bin/python3
[ -x "$py" ] || py=python3
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
work=$(mktemp -d)
mounts=()
holder=""
cleanup() {
  [ -n "$holder" ] && kill "$holder" 2> /dev/null || true
  for m in "${mounts[@]}"; do umount "$m" 2> /dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
failures=0
game=(--language 10 --server http://127.0.0.1:9)
# A record of a player who has agreed, filled, so the Home start writes nothing.
record='{"titleDouiBoolInt":true,"firstDataInitBool":false,"firstDataSendBool":true,"userName":"Momo"}'

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# make_store FILE JOURNAL [ROWS]: a preferences file holding the record (JOURNAL: wal or delete).
make_store() {
  "$py" - "$1" "$2" "${3:-0}" "$record" << 'PY'
import sqlite3, sys
path, journal, rows, record = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]
db = sqlite3.connect(path)
db.execute("PRAGMA journal_mode=%s" % journal)
db.execute("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, value TEXT NOT NULL)")
db.execute("INSERT OR REPLACE INTO prefs VALUES('SaveData', ?)", (record,))
for i in range(rows):
    db.execute("INSERT OR REPLACE INTO prefs VALUES(?, ?)", ("key%d" % i, "v" * 100))
db.commit()
db.close()
PY
}

digest() { sha256sum "$1" | cut -d' ' -f1; }

# expect_refusal NAME FILE MESSAGE: a headless run refuses the file with that line and status 1,
# leaving its bytes as they were.
expect_refusal() {
  local name=$1 file=$2 message=$3 before="" out rc=0
  [ -f "$file" ] && before=$(digest "$file")
  out=$("$bin" "${game[@]}" --prefs "$file" run --headless --frames 40 2>&1) || rc=$?
  [ "$rc" -eq 1 ] || fail "$name: exit status $rc, not 1"
  grep -qF "$message" <<< "$out" || fail "$name: no \"$message\" in: $out"
  if [ -n "$before" ] && [ "$(digest "$file")" != "$before" ]; then fail "$name: the file was changed"; fi
  echo "ok: $name: $(grep -F "$message" <<< "$out" | head -1)"
}

# Not a save file, a damaged page, a missing folder, a folder in the file's place.
head -c 8192 /dev/zero | tr '\0' 'z' > "$work/text.db"
expect_refusal "not a database" "$work/text.db" "the file is not a save file"
make_store "$work/damaged.db" delete 300
"$py" - "$work/damaged.db" << 'PY'
import sys
path = sys.argv[1]
data = bytearray(open(path, "rb").read())
data[4096 + 100:3 * 4096] = b"\xa5" * (3 * 4096 - 4096 - 100)
open(path, "wb").write(data)
PY
expect_refusal "damaged page" "$work/damaged.db" "the file is damaged"
expect_refusal "missing folder" "$work/none/prefs.db" "its folder does not exist"
mkdir "$work/folder.db"
expect_refusal "a folder" "$work/folder.db" "the path is a folder"

# Another program holds the file's write lock: the game waits its 5 s, then says so.
make_store "$work/locked.db" delete
"$py" - "$work/locked.db" << 'PY' &
import sqlite3, sys, time
db = sqlite3.connect(sys.argv[1], isolation_level=None)
db.execute("BEGIN EXCLUSIVE")
db.execute("UPDATE prefs SET value = value WHERE key = 'SaveData'")
open(sys.argv[1] + ".held", "w").close()
time.sleep(30)
PY
holder=$!
for _ in $(seq 100); do [ -e "$work/locked.db.held" ] && break; sleep 0.1; done
expect_refusal "locked by another program" "$work/locked.db" "another program is using the file"
kill "$holder"
wait "$holder" 2> /dev/null || true
holder=""

# A second copy on the file of a running one: refused at once, the first goes on.
make_store "$work/shared.db" wal
"$bin" "${game[@]}" --prefs "$work/shared.db" run --seconds 8 > "$work/first.log" 2>&1 &
first=$!
# Wait until the first copy holds its lock; read /proc/locks, since trying the lock ourselves
# could take it at the moment the first copy starts.
inode=$(stat -c %i "$work/shared.db")
for _ in $(seq 100); do grep -q ":$inode " /proc/locks && break; sleep 0.1; done
expect_refusal "second copy" "$work/shared.db" "already running"
wait "$first" || fail "second copy: the first copy ended with status $?"

if [ "$(id -u)" -eq 0 ] && mkdir -p "$work/ro" "$work/full" && mount -t tmpfs -o size=2m tmpfs "$work/ro"; then
  mounts+=("$work/ro")
  make_store "$work/ro/prefs.db" wal
  mount -o remount,ro "$work/ro"
  expect_refusal "read-only folder" "$work/ro/prefs.db" "the file or its folder is read-only"

  # A full disk during play: the game opens, the first save fails, the player is told the
  # cause once and plays on, and the stored record is the one before.
  mount -t tmpfs -o size=1m tmpfs "$work/full"
  mounts+=("$work/full")
  make_store "$work/full/prefs.db" wal
  free_kb=$(df -k --output=avail "$work/full" | tail -1)
  # Room for the store's shared-memory file, not for the filled record's first save.
  head -c $(((free_kb - 48) * 1024)) /dev/zero > "$work/full/filler" 2> /dev/null || true
  before=$(digest "$work/full/prefs.db")
  cat > "$work/full.txt" << SCRIPT
wait 2
expect HomeMaster visible
expect CotionPanel visible
expect CotionPanel/cotionText text could not save: the disk is full
screenshot ${SHOTS:-$work}/full.png
tap CotionPanel/closeButton
expect CotionPanel hidden
tap HomeHeaderPanel/settingButton
tap SettingPanel/closeButton
frames 2
expect CotionPanel hidden
SCRIPT
  if out=$("$bin" "${game[@]}" --prefs "$work/full/prefs.db" screenshot --script "$work/full.txt" --out "$work/last.png" 2>&1); then
    echo "ok: full disk: told once, played on"
  else
    fail "full disk: $out"
  fi
  [ "$(digest "$work/full/prefs.db")" = "$before" ] || fail "full disk: the file was changed"
  stored=$("$py" -c "import sqlite3,sys; print(sqlite3.connect('file:'+sys.argv[1]+'?mode=ro', uri=True).execute(\"SELECT value FROM prefs WHERE key='SaveData'\").fetchone()[0])" "$work/full/prefs.db")
  [ "$stored" = "$record" ] || fail "full disk: the stored record changed: $stored"
else
  echo "skipped: full disk and read-only folder (need root to mount a tmpfs)"
fi

[ "$failures" -eq 0 ] || exit 1
echo "store: every failing file was refused or survived as it was"
