#!/usr/bin/env bash
# Report runs as a user meets them: whole pooltool processes on pools made as a user makes
# them (new, add-players --seed 1, play --through-round 2 --seed 7; Tournament Scenarios and
# best finish need the regional finals, so they run on a copy played through round 4). Each
# workload runs with every pooltool given in turn, RUNS times, so a before/after pair is
# taken in the same minutes; prints the fastest wall time of each with its processor time,
# peak memory and minor page faults (first touches of memory: on a virtual machine that
# shadows the page tables each costs microseconds, so the faults say how much of a run's
# time such a host adds). The printable copies' cost is the PP run with them less the same
# run without; the site and the scenarios' "all processors" rows run on every processor.
#
#   bench/report_runs.sh [--runs N] [--cpu LIST] [--players "1000 9999"] [POOLTOOL...]
#       (default: 5 runs, processor 0, build/tools/pooltool)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=5
cpu=0
players="1000 9999"
tools=()
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) runs="$2"; shift ;;
    --cpu) cpu="$2"; shift ;;
    --players) players="$2"; shift ;;
    -*) echo "usage: $0 [--runs N] [--cpu LIST] [--players \"N ...\"] [POOLTOOL...]" >&2; exit 2 ;;
    *) tools+=("$(realpath "$1")") ;;
  esac
  shift
done
[ ${#tools[@]} -gt 0 ] || tools=("$PWD/build/tools/pooltool")

work=$(mktemp -d /tmp/report-runs.XXXXXX)
trap 'rm -rf "$work"' EXIT
cd "$work"
for n in $players; do
  "${tools[0]}" new "p$n.bkp" >/dev/null
  "${tools[0]}" add-players "p$n.bkp" "$n" --seed 1 >/dev/null
  "${tools[0]}" play "p$n.bkp" --through-round 2 --seed 7 >/dev/null
  cp "p$n.bkp" "q$n.bkp"
  "${tools[0]}" play "q$n.bkp" --through-round 4 --seed 7 >/dev/null
done

declare -A best cpu_s peak faults
order=()
all="0-$(($(nproc) - 1))"
one() {  # label, command... (on the processors in $on when set, else on $cpu)
  local key="$1"; shift
  rm -rf out && mkdir out
  if ! /usr/bin/time -f "%e %M %U %S %R" -o time.txt taskset -c "${on:-$cpu}" "$@" >/dev/null 2>&1; then
    echo "failed: $key" >&2
    return
  fi
  local wall kb user sys minor
  read -r wall kb user sys minor < time.txt
  [ -n "${best[$key]:-}" ] || order+=("$key")
  if [ -z "${best[$key]:-}" ] || awk -v a="$wall" -v b="${best[$key]}" 'BEGIN { exit !(a < b) }'; then
    best[$key]=$wall
    cpu_s[$key]=$(awk -v u="$user" -v s="$sys" 'BEGIN { print u + s }')
    peak[$key]=$kb
    faults[$key]=$minor
  fi
}

for _ in $(seq "$runs"); do
  for i in "${!tools[@]}"; do
    t=${tools[$i]}
    for n in $players; do
      one "$i PP pick sheets to PDF, $n" "$t" print "p$n.bkp" PP --select all --pdf out/pp.pdf
      one "$i PP pages, page numbers, $n" "$t" report "p$n.bkp" PP --select all --set WebPrintable=N \
        --set HyperlinkStyle=4 --set PageNumbersTop=1 -o out
      one "$i PP pages with printable copies, $n" "$t" report "p$n.bkp" PP --select all --set WebPrintable=Y \
        --set HyperlinkStyle=4 --set PageNumbersTop=1 -o out
      on=$all one "$i site, all processors, $n" "$t" site "p$n.bkp" -o out --now "3/20/2013 8:00:00 PM"
      one "$i PX page, $n" "$t" report "p$n.bkp" PX -o out
      one "$i F4 page, $n" "$t" report "q$n.bkp" F4 -o out
      one "$i BF page, $n" "$t" report "q$n.bkp" BF -o out
      one "$i RU page, $n" "$t" report "p$n.bkp" RU -o out
      one "$i standings, $n" "$t" standings "p$n.bkp"
    done
    first=${players%% *}
    one "$i scenarios, one processor, $first" "$t" scenarios "p$first.bkp" --max 32768
    on=$all one "$i scenarios, all processors, $first" "$t" scenarios "p$first.bkp" --max 32768
  done
done

for i in "${!tools[@]}"; do echo "$i: ${tools[$i]}"; done
for key in "${order[@]}"; do
  printf '%-44s %8.2f s  cpu %6.2f s  peak %6.1f MB  faults %7d\n' "$key" "${best[$key]}" "${cpu_s[$key]}" \
    "$(awk -v k="${peak[$key]}" 'BEGIN { print k / 1024 }')" "${faults[$key]}"
done
