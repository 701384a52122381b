#!/usr/bin/env bash
# What a clean clone's ./test.sh costs: clones the project (its committed state) into a
# temporary folder, runs ./test.sh there under /usr/bin/time -v (its set-up and build timed
# apart from its tests), and prints the wall times, the CPU-seconds, and the five slowest
# build steps and tests.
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

# /usr/bin/time counts the processes it waits for; a process that leaves its parent (the
# browser the tests share) is missed. Where the cpuacct cgroup can be made (root, cgroup v1),
# each part also runs in a group of its own, which counts every process started in it.
acct_root=/sys/fs/cgroup/cpuacct
acct() {  # label: the group's path, made if possible, else nothing
  local group="$acct_root/ci-cost-$$-$1"
  [ -w "$acct_root" ] && mkdir -p "$group" 2>/dev/null && echo "$group"
}
build_acct=$(acct build || true)
test_acct=$(acct tests || true)
release_acct() {
  local group
  for group in "$build_acct" "$test_acct"; do
    [ -n "$group" ] && [ -d "$group" ] || continue
    while read -r pid; do echo "$pid" > "$acct_root/tasks" 2>/dev/null || true; done < "$group/tasks"
    rmdir "$group" 2>/dev/null || true
  done
}
trap 'release_acct; rm -rf "$work"' EXIT
joined() {  # group, command...: runs the command inside the group (if any)
  local group="$1"; shift
  if [ -n "$group" ]; then bash -c 'echo $$ > "$0/tasks" && exec "$@"' "$group" "$@"; else "$@"; fi
}

# The set-up and build first, then ./test.sh itself (its build step then finds nothing to
# do): the two parts' costs are told apart, and their sum is ./test.sh's.
set +e
( cd "$work/clone" && joined "$build_acct" env "${env[@]}" "${run[@]}" /usr/bin/time -v -o "$work/build-time.txt" \
    bash -c './scripts/deps.sh && ./scripts/build.sh --test' ) > "$work/build.log" 2>&1
status=$?
if [ "$status" -eq 0 ]; then
  ( cd "$work/clone" && joined "$test_acct" env "${env[@]}" "${run[@]}" /usr/bin/time -v -o "$work/test-time.txt" ./test.sh ) \
    > "$work/test.log" 2>&1
  status=$?
else
  cp "$work/build.log" "$work/test.log"
fi
set -e

# seconds of a "h:mm:ss" or "m:ss.ss" wall time
seconds() { awk -F: '{ s = 0; for (i = 1; i <= NF; i++) s = s * 60 + $i; print s }' <<< "$1"; }
figure() {  # label, time file
  [ -f "$2" ] || return 0
  local wall user sys
  wall=$(grep 'Elapsed (wall clock)' "$2" | awk '{print $NF}')
  user=$(grep 'User time' "$2" | awk '{print $NF}')
  sys=$(grep 'System time' "$2" | awk '{print $NF}')
  printf '%-7s wall %s (%.0f s)  CPU-seconds %.0f (user %s, system %s)\n' "$1" "$wall" "$(seconds "$wall")" \
    "$(awk -v u="$user" -v s="$sys" 'BEGIN { print u + s }')" "$user" "$sys"
}
grouped() {  # label, group: every process of the part, detached ones too
  [ -n "$2" ] && [ -f "$2/cpuacct.stat" ] || return 0
  awk -v label="$1" -v hz="$(getconf CLK_TCK)" '
    $1 == "user" { u = $2 / hz } $1 == "system" { s = $2 / hz }
    END { printf "%-7s every process, detached ones too: CPU-seconds %.0f (user %.2f, system %.2f)\n", label, u + s, u, s }
  ' "$2/cpuacct.stat"
}
echo "clone: $(git -C "$work/clone" rev-parse --short HEAD)  cold: $cold  cpus: ${cpus:-all ($(nproc))}  exit: $status"
figure build "$work/build-time.txt"
figure tests "$work/test-time.txt"
grouped build "$build_acct"
grouped tests "$test_acct"
echo "tests: $(grep -E 'tests passed|tests failed' "$work/test.log" | tail -1)"
echo
echo "slowest build steps (s):"
awk 'NR > 1 { printf "%8.1f  %s\n", ($2 - $1) / 1000, $4 }' "$work/clone/build-test/.ninja_log" | sort -rn | sed -n 1,5p
echo
echo "slowest tests (s):"
grep -E '^ *[0-9]+/[0-9]+ Test +#' "$work/test.log" |
  sed -E 's/.*Test +#[0-9]+: ([^ ]+) .* ([0-9.]+) sec$/\2  \1/' | sort -rn | sed -n 1,5p
if [ "$status" -ne 0 ]; then
  echo
  echo "./test.sh failed; the end of its output:"
  tail -30 "$work/test.log"
fi
exit "$status"
