#!/usr/bin/env bash
# Installs what is missing, builds, and starts the pool manager with the given arguments.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/deps.sh
./scripts/build.sh
exec ./build/bin/bkpro2013 "$@"
