#!/usr/bin/env bash
# Every shipped table and layout file obeys the rules the game relies on; and a damaged copy
# is refused with the file and line of its fault and a non-zero status.
set -euo pipefail
cd "$(dirname "$0")/../.."
bin="${BUILD_DIR:-build-test}/fuwarin"
"$bin" check-data --assets assets

broken=$(mktemp -d)
trap 'rm -rf "$broken"' EXIT
cp -r assets/Table assets/Layout "$broken"/
sed -i '3s/^1,/5,/' "$broken/Table/kalvento - character_table.csv"
if "$bin" check-data --assets "$broken" > "$broken/out.txt"; then
  echo "check-data passed a character table with a wrong save number" >&2
  exit 1
fi
grep -q "kalvento - character_table.csv:3: SaveNumber 5 must be the row's position 1" "$broken/out.txt" || {
  cat "$broken/out.txt" >&2
  exit 1
}
