#!/usr/bin/env bash
# The layers run one way: a folder of src/ includes only itself and the folders below it,
#   engine < data < app < combat < battle < home < online, ads < scenes < src/*.cpp (the program)
# (online and ads sit side by side and include neither each other). Fails on every include of
# a folder that is not below the including file's own.
set -euo pipefail
cd "$(dirname "$0")/../.."

# Files that still include a layer above their own, until the work that moves or reworks them
# lands. Only ever shorten this list.
allowed=()

rank_of() {
  case "$1" in
    engine) echo 0 ;;
    data) echo 1 ;;
    app) echo 2 ;;
    combat) echo 3 ;;
    battle) echo 4 ;;
    home) echo 5 ;;
    online | ads) echo 6 ;;
    scenes) echo 7 ;;
    *) echo "" ;;
  esac
}

is_allowed() {
  local file=$1 pattern
  for pattern in "${allowed[@]}"; do
    # shellcheck disable=SC2053  # the entries are patterns
    [[ $file == $pattern ]] && return 0
  done
  return 1
}

problems=()
used=()
for dir in src/*/; do
  folder=$(basename "$dir")
  [ -n "$(rank_of "$folder")" ] || problems+=("src/$folder: a folder the layer list does not place")
done

while IFS=: read -r file line text; do
  folder=${file#src/}
  folder=${folder%%/*}
  [[ $file == src/*/* ]] || continue # the program's own files sit on top of everything
  own=$(rank_of "$folder")
  [ -n "$own" ] || continue
  header=$(sed -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]+)".*/\1/' <<< "$text")
  target=${header%%/*}
  [[ $header == */* && -d src/$target ]] || continue
  [ "$target" = "$folder" ] && continue
  theirs=$(rank_of "$target")
  if [ -n "$theirs" ] && [ "$theirs" -lt "$own" ]; then
    continue
  fi
  if is_allowed "$file"; then
    used+=("$file")
    continue
  fi
  problems+=("$file:$line: $folder includes $header, which is not below it")
done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' src --include='*.h' --include='*.cpp' | sort)

for pattern in "${allowed[@]}"; do
  needed=false
  for file in "${used[@]+"${used[@]}"}"; do
    # shellcheck disable=SC2053
    [[ $file == $pattern ]] && needed=true
  done
  $needed || problems+=("$pattern includes nothing above its layer any more: remove it from the list in $0")
done

if [ ${#problems[@]} -gt 0 ]; then
  printf '%s\n' "${problems[@]}" >&2
  exit 1
fi
echo "layers: every include of src/ points to its own folder or one below it"
