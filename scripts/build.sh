#!/usr/bin/env bash
# Configures (once) and builds the whole tree.
#
#   scripts/build.sh          build/: the programs as users run them (-O2 -g1), the tests too
#   scripts/build.sh --test   build-test/: what ./test.sh runs (-O1 -g0: cheaper to compile)
set -euo pipefail
cd "$(dirname "$0")/.."
folder=build
type=RelWithDebInfo
case "${1:-}" in
  --test) folder=build-test; type=Test ;;
  "") ;;
  *) echo "usage: $0 [--test]" >&2; exit 2 ;;
esac
if [ ! -f "$folder/build.ninja" ]; then
  cmake -S . -B "$folder" -G Ninja -DCMAKE_BUILD_TYPE="$type" >/dev/null
fi
cmake --build "$folder" -j "$(nproc)"
