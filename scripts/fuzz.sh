#!/usr/bin/env bash
# Runs the fuzzers: scripts/fuzz.sh [target|"target target ..."|all] [seconds per target, 600
# by default].
# They are built with clang, libFuzzer and the address and undefined-behaviour sanitizers
# in build-fuzz/. Each run starts from fuzz/corpus/<target>/ and keeps what it finds in
# build-fuzz/fuzz-work/<target>/; a crash, hang or sanitizer report leaves its input in
# build-fuzz/fuzz-crashes/<target>/: fix it and add the input to the target's corpus, so
# the replay in ./test.sh keeps it fixed. An input that only took long (slow-unit-*, kept
# there too) is no finding: on a busy machine a low-priority run waits for a core.
#
# Every target names the readers it is for, and counts the inputs that reached one: a run
# in which no input reached them, or one of them was never reached, failed ("reader never
# reached"), since it tested nothing of it; the table's "past reader" column gives the count.
#
# Every target runs to its end, whatever the others found. After its run each target
# passes a memory check: its corpus is run over and over, and the resident size after
# 10,000 inputs must stay within 10 % of the size after 1,000; a slow target's check ends
# when a tenth of the target's seconds are up (its first size then taken after a tenth of
# that time at the latest). A target so costs at most 1.1 times its seconds, and a run of
# every target 3 at a time about (targets x seconds / 3) x 1.1. The script ends with one
# table of every target's outcome and exits non-zero when any target failed.
#
# BRACKORA_JOBS: compile jobs (3); BRACKORA_FUZZ_PARALLEL: targets run at once (1);
# BRACKORA_FUZZ_RSS: the memory check's input counts ("1000,10000"; "off" skips it);
# BRACKORA_FUZZ_RSS_SECONDS: the most seconds the check may take (a tenth of the seconds);
# BRACKORA_FUZZ_BUILD=off: run the fuzzers already built, as they are (no install, no build).
# BRACKORA_FUZZ_TIMEOUT: seconds one input may take before it counts as a hang (10); the
# limit is wall-clock time, so a run at low priority on a busy machine needs a longer one.
set -euo pipefail
cd "$(dirname "$0")/.."
target="${1:-all}"
seconds="${2:-600}"
jobs="${BRACKORA_JOBS:-3}"
parallel="${BRACKORA_FUZZ_PARALLEL:-1}"
rss_counts="${BRACKORA_FUZZ_RSS:-1000,10000}"
build="${BRACKORA_FUZZ_BUILD:-on}"
timeout="${BRACKORA_FUZZ_TIMEOUT:-10}"
rss_seconds="${BRACKORA_FUZZ_RSS_SECONDS:-$(( seconds / 10 > 0 ? seconds / 10 : 1 ))}"

[ "$build" = off ] || ./scripts/deps.sh --fuzz
if [ "$build" != off ] && [ ! -f build-fuzz/build.ninja ]; then
  cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DBRACKORA_FUZZ=ON -DBRACKORA_TESTS=OFF >/dev/null
fi

all=$(sed -n 's/^brackora_fuzz_target(\([a-z0-9_]*\).*/\1/p' fuzz/CMakeLists.txt)
if [ "$target" = all ]; then targets=$all; else targets=$target; fi
for t in $targets; do
  if ! grep -qx "$t" <<<"$all"; then echo "No fuzz target $t (there are: $(echo $all))" >&2; exit 2; fi
done
if [ "$build" != off ]; then
  cmake --build build-fuzz -j "$jobs" --target $(for t in $targets; do echo "fuzz_$t"; done)
fi

# What the leak checker is not to report: libraries' caches kept for the whole run.
export LSAN_OPTIONS="suppressions=$PWD/fuzz/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
# The timed run records two frames of each allocation's stack. The fast unwinder reads
# stray words as return addresses in Qt's frames (built without frame pointers), so deeper
# stacks are mostly new ones: the sanitizer's store of them grew by hundreds of megabytes
# in ten minutes and each allocation got slower as it filled. A finding is caught the same;
# its report names two frames of where the memory was allocated and freed: run the target
# on the kept input for whole stacks.
fuzz_asan_options="malloc_context_size=2${ASAN_OPTIONS:+:$ASAN_OPTIONS}"

results=build-fuzz/fuzz-results
rm -rf "$results"
mkdir -p "$results"

# The last value of a libFuzzer statistic in a log, or "-".
stat() { sed -n "s/^stat::$2: *//p" "$1" | tail -n 1 | grep . || echo -; }

# What a failed run found, from its log.
finding() {
  local log=$1
  if grep -q 'ERROR: libFuzzer: timeout' "$log"; then echo "hang"
  elif grep -q 'ERROR: libFuzzer: out-of-memory' "$log"; then echo "out of memory"
  elif grep -q 'ERROR: LeakSanitizer' "$log"; then echo "leak"
  elif grep -q 'ERROR: AddressSanitizer' "$log"; then
    echo "asan $(sed -n 's/.*ERROR: AddressSanitizer: \([a-z-]*\).*/\1/p' "$log" | head -n 1)"
  elif grep -q 'runtime error:' "$log"; then echo "undefined behaviour"
  elif grep -q '^fuzzing: ' "$log"; then echo "property: $(sed -n 's/^fuzzing: //p' "$log" | head -n 1)"
  elif grep -q 'deadly signal' "$log"; then echo "crash"
  else echo "failed"
  fi
}

# One target: the timed run, then the memory check; its row goes to $results/<target>.
run_target() {
  local t=$1
  local work=build-fuzz/fuzz-work/$t crashes=build-fuzz/fuzz-crashes/$t
  local log=build-fuzz/fuzz-logs/$t.log rsslog=build-fuzz/fuzz-logs/$t.rss.log
  mkdir -p "$work" "$crashes" "$(dirname "$log")"
  echo "== $t: ${seconds}s"
  local status=0 outcome=ok rss=-
  touch "$results/$t.start"
  # -reload=0: nothing else adds to this target's corpus while it runs.
  env -u BRACKORA_FUZZ_MEMORY_CHECK ASAN_OPTIONS="$fuzz_asan_options" ./build-fuzz/fuzz/fuzz_"$t" \
    -max_total_time="$seconds" -timeout="$timeout" -rss_limit_mb=2048 -reload=0 \
    -print_final_stats=1 -artifact_prefix="$crashes/" "$work" "fuzz/corpus/$t" >"$log" 2>&1 || status=$?
  if [ "$status" -ne 0 ]; then
    outcome="FAILED: $(finding "$log")"
    echo "$t failed (exit $status); see $log and $crashes/" >&2
    tail -n 30 "$log" >&2
  elif [ "$rss_counts" != off ]; then
    # The check reads only the resident size: it runs without the allocator's quarantine,
    # which grows by itself, and records no stack of any allocation (leak detection is
    # off), so the sanitizer's store of stacks, which grows with every new one, stays empty
    # and an allocation costs little more than in a plain build. What an input leaves
    # behind still grows the resident size.
    local rstatus=0
    BRACKORA_FUZZ_MEMORY_CHECK="$rss_counts,$rss_seconds" \
      ASAN_OPTIONS=quarantine_size_mb=0:detect_leaks=0:malloc_context_size=0 \
      ./build-fuzz/fuzz/fuzz_"$t" "$work" "fuzz/corpus/$t" >"$rsslog" 2>&1 || rstatus=$?
    rss=$(sed -n 's/^rss: \([0-9]*\) KB after \([0-9]*\) inputs, \([0-9]*\) KB after \([0-9]*\) inputs.*/\1->\3 KB (\2->\4)/p' "$rsslog" | tail -n 1)
    [ -n "$rss" ] || rss=-
    if [ "$rstatus" -ne 0 ]; then
      outcome="FAILED: memory grows ($rss)"
      [ "$rstatus" -eq 3 ] || outcome="FAILED: memory check (exit $rstatus)"
      echo "$t: memory check failed; see $rsslog" >&2
      tail -n 20 "$rsslog" >&2
    fi
  fi
  local cov reached unreached
  cov=$(grep -oE 'cov: [0-9]+' "$log" | tail -n 1 | cut -d' ' -f2 || true)
  reached=$(stat "$log" reader_inputs)
  unreached=$(stat "$log" readers_unreached)
  if [ "$outcome" = ok ] && { [ "$reached" = - ] || [ "$reached" = 0 ] || [ "$unreached" != 0 ]; }; then
    outcome="FAILED: reader never reached ($(sed -n 's/^reader: \(.*\): 0$/\1/p' "$log" | paste -sd, - | grep . || echo "no count"))"
    echo "$t: an input must reach each of its readers; see $log" >&2
  fi
  printf '%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\n' "$t" \
    "$(stat "$log" number_of_executed_units)" "$reached" "$(stat "$log" average_exec_per_sec)" "${cov:--}" \
    "$(stat "$log" new_units_added)" "$(stat "$log" peak_rss_mb)" "$rss" \
    "$(find "$crashes" -type f -newer "$results/$t.start" ! -name 'slow-unit-*' | wc -l)" "$outcome" >"$results/$t"
}

running=0
for t in $targets; do
  if [ "$parallel" -le 1 ]; then
    run_target "$t"
  else
    run_target "$t" &
    running=$((running + 1))
    if [ "$running" -ge "$parallel" ]; then wait -n || true; running=$((running - 1)); fi
  fi
done
wait

failed=0
{
  printf 'target\texecs\tpast reader\texecs/s\tcoverage\tnew units\tpeak MB\tRSS (inputs)\tfindings\toutcome\n'
  for t in $targets; do
    if [ -f "$results/$t" ]; then cat "$results/$t"; else printf '%s\t-\t-\t-\t-\t-\t-\t-\t-\tFAILED: no result\n' "$t"; fi
  done
} | column -t -s $'\t' | tee build-fuzz/fuzz-results.txt
for t in $targets; do
  if [ ! -f "$results/$t" ] || grep -q 'FAILED' "$results/$t"; then failed=$((failed + 1)); fi
done
if [ "$failed" -gt 0 ]; then
  echo "$failed target(s) failed; their inputs are in build-fuzz/fuzz-crashes/" >&2
  exit 1
fi
