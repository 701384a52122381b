#!/usr/bin/env bash
# Runs the fuzzers: scripts/fuzz.sh [target|all] [seconds per target, 600 by default].
# They are built with clang, libFuzzer and the address and undefined-behaviour sanitizers
# in build-fuzz/. Each run starts from fuzz/corpus/<target>/ and keeps what it finds in
# build-fuzz/fuzz-work/<target>/; a crash, hang or sanitizer report stops the script and
# leaves its input in build-fuzz/fuzz-crashes/<target>/: fix it and add the input to the
# target's corpus, so the replay in ./test.sh keeps it fixed.
set -euo pipefail
cd "$(dirname "$0")/.."
target="${1:-all}"
seconds="${2:-600}"
jobs="${BRACKORA_JOBS:-3}"

./scripts/deps.sh --fuzz
if [ ! -f build-fuzz/build.ninja ]; then
  cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DBRACKORA_FUZZ=ON -DBRACKORA_TESTS=OFF >/dev/null
fi

all=$(sed -n 's/^brackora_fuzz_target(\([a-z0-9_]*\).*/\1/p' fuzz/CMakeLists.txt)
if [ "$target" = all ]; then targets=$all; else targets=$target; fi
for t in $targets; do
  if ! grep -qx "$t" <<<"$all"; then echo "No fuzz target $t (there are: $(echo $all))" >&2; exit 2; fi
done
cmake --build build-fuzz -j "$jobs" --target $(for t in $targets; do echo "fuzz_$t"; done)

for t in $targets; do
  work=build-fuzz/fuzz-work/$t
  crashes=build-fuzz/fuzz-crashes/$t
  log=build-fuzz/fuzz-logs/$t.log
  mkdir -p "$work" "$crashes" "$(dirname "$log")"
  echo "== $t: ${seconds}s"
  status=0
  ./build-fuzz/fuzz/fuzz_"$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$crashes/" "$work" "fuzz/corpus/$t" >"$log" 2>&1 || status=$?
  grep -E '^stat::(number_of_executed_units|average_exec_per_sec|new_units_added|peak_rss_mb)' "$log" || true
  echo "corpus: $(find "$work" -type f | wc -l) files, $(du -sk "$work" | cut -f1) KB"
  if [ "$status" -ne 0 ]; then
    echo "$t failed (exit $status); see $log and $crashes/" >&2
    tail -n 40 "$log" >&2
    exit 1
  fi
done
