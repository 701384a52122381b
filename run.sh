#!/usr/bin/env bash
# Installs what is missing, builds, and starts the pool manager with the given arguments.
# The program starts in the caller's folder, so that a pool named by a relative path is
# found where the caller meant it.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
"$here/scripts/deps.sh"
"$here/scripts/build.sh"
exec "$here/build/bin/bkpro2013" "$@"
