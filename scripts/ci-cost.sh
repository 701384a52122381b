#!/usr/bin/env bash
# What a clean clone's ./test.sh costs: clones the project (its committed state) into a
# temporary folder, runs ./test.sh there under /usr/bin/time -v, and prints the wall time,
# the CPU-seconds, and the five slowest build steps and tests.
#
#   scripts/ci-cost.sh [--cold] [--cpus LIST]
#
# --cold leaves the compiler cache out (CCACHE_DISABLE=1); --cpus runs it on those processors
# only (taskset -c, e.g. 0,1 for two cores). The clone is removed afterwards.
set -euo pipefail
cd "$(dirname "$0")/.."
cold=0
cpus=""
while [ $# -gt 0 ]; do
  case "$1" in
    --cold) cold=1 ;;
    --cpus) cpus="$2"; shift ;;
    *) echo "usage: $0 [--cold] [--cpus LIST]" >&2; exit 2 ;;
  esac
  shift
done

work=$(mktemp -d /tmp/ci-cost.XXXXXX)
trap 'rm -rf "$work"' EXIT
git clone -q . "$work/clone"
run=()
[ -n "$cpus" ] && run=(taskset -c "$cpus")
env=()
[ "$cold" = 1 ] && env=(CCACHE_DISABLE=1)

set +e
( cd "$work/clone" && env "${env[@]}" "${run[@]}" /usr/bin/time -v -o "$work/time.txt" ./test.sh ) \
  > "$work/test.log" 2>&1
status=$?
set -e

wall=$(grep 'Elapsed (wall clock)' "$work/time.txt" | awk '{print $NF}')
user=$(grep 'User time' "$work/time.txt" | awk '{print $NF}')
sys=$(grep 'System time' "$work/time.txt" | awk '{print $NF}')
echo "clone: $(git rev-parse --short HEAD)  cold: $cold  cpus: ${cpus:-all ($(nproc))}  exit: $status"
echo "wall: $wall  CPU-seconds: $(awk -v u="$user" -v s="$sys" 'BEGIN { print u + s }') (user $user, system $sys)"
echo "tests: $(grep -E 'tests passed|tests failed' "$work/test.log" | tail -1)"
echo
echo "slowest build steps (s):"
awk 'NR > 1 { printf "%8.1f  %s\n", ($2 - $1) / 1000, $4 }' "$work/clone/build/.ninja_log" | sort -rn | head -5
echo
echo "slowest tests (s):"
grep -E '^ *[0-9]+/[0-9]+ Test +#' "$work/test.log" |
  sed -E 's/.*Test +#[0-9]+: ([^ ]+) .* ([0-9.]+) sec$/\2  \1/' | sort -rn | head -5
if [ "$status" -ne 0 ]; then
  echo
  echo "./test.sh failed; the end of its output:"
  tail -30 "$work/test.log"
fi
exit "$status"
