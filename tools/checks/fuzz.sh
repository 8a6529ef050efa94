#!/usr/bin/env bash
# Builds the libFuzzer targets with clang 14 in a build folder of their own and runs each for
# a short while from its committed seed corpus: FUZZ_SECONDS when set, else 30 s for the table
# loader and the save reader and 5 s for the others. Any crash, hang or leak fails the check and
# leaves the input in build-fuzz/artifacts/.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=build-fuzz
seconds_of() {
  case "$1" in
    table_loader | save_reader) echo "${FUZZ_SECONDS:-30}" ;;
    *) echo "${FUZZ_SECONDS:-5}" ;;
  esac
}
CC=clang-14 CXX=clang++-14 cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFUWARIN_FUZZ=ON \
  -DFUWARIN_SANITIZE=ON -DFUWARIN_BENCH=OFF -DFUWARIN_SERVER=OFF > /dev/null
targets=(table_loader save_reader web_answers script layout server_form)
cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)" --target "${targets[@]/#/fuzz_}"
mkdir -p "$build/artifacts"
for target in "${targets[@]}"; do
  found=$(mktemp -d)  # new inputs stay out of the committed corpus
  seconds=$(seconds_of "$target")
  echo "== fuzz_$target for ${seconds}s"
  "$build/tests/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$build/artifacts/$target-" -print_final_stats=1 "$found" "tests/fuzz/corpus/$target" \
    2> "$build/artifacts/$target.log" || { tail -50 "$build/artifacts/$target.log" >&2; rm -rf "$found"; exit 1; }
  grep -E '^stat::number_of_executed_units|^Done' "$build/artifacts/$target.log" || true
  rm -rf "$found"
done
