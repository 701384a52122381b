#!/usr/bin/env bash
# Installs the build into a temporary prefix that the starting user may not write to, and
# starts the pool manager there as the scheduler does (-S* -SS*) with a private HOME: the
# start must end by itself within seconds, show no box (offscreen a box would wait for
# ever), and its logs must not report the installation's own folders as missing. The same
# with an older installation that lacks the shared remote/ folder.
set -euo pipefail
build="$1"
work=$(mktemp -d)
trap 'chmod -R u+w "$work" 2>/dev/null || true; rm -rf "$work"' EXIT
failures=0

start_unattended() {  # name prefix
  local name="$1" prefix="$2"
  local home="$work/home-$name"
  mkdir -p "$home"
  local run_as=()
  if [ "$(id -u)" -eq 0 ]; then
    # root may write anywhere, so the start runs as an ordinary user.
    chown -R nobody "$home"
    run_as=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
  else
    chmod -R a-w "$prefix"
  fi
  local status=0
  env -i PATH="$PATH" HOME="$home" XDG_DATA_HOME="$home/.local/share" XDG_CONFIG_HOME="$home/.config" \
    XDG_CACHE_HOME="$home/.cache" XDG_RUNTIME_DIR="$home" QT_QPA_PLATFORM=offscreen \
    timeout 30 "${run_as[@]}" "$prefix/bin/bkpro2013" '-S*' '-SS*' >"$work/$name.out" 2>&1 || status=$?
  local logs
  logs=$(find "$home" -name '*.txt' -exec cat {} + 2>/dev/null || true)
  if [ "$status" -eq 124 ]; then
    echo "$name: the unattended start did not end (a box waits?)"; failures=$((failures + 1))
  elif [ "$status" -ne 0 ]; then
    echo "$name: the unattended start ended with $status"; failures=$((failures + 1))
  fi
  if ! grep -q 'triggered in Schedule Silent mode' <<<"$logs"; then
    echo "$name: the schedule log does not record the silent start"; failures=$((failures + 1))
  fi
  for wrong in 'Error trying to get Windows folder' 'templates definition file was not found'; do
    if grep -q "$wrong" <<<"$logs"; then
      echo "$name: the logs report \"$wrong\""; failures=$((failures + 1))
    fi
  done
  if [ "$failures" -ne 0 ]; then
    echo "--- $name: output"; cat "$work/$name.out"; echo "--- $name: logs"; echo "$logs"
  fi
}

chmod 755 "$work"
cmake --install "$build" --prefix "$work/fresh" >/dev/null
shared="share/Quillmark/Brackora Pro/2013"
[ -d "$work/fresh/$shared/remote" ] || { echo "the installation has no $shared/remote"; failures=$((failures + 1)); }
cp -a "$work/fresh" "$work/older"
rmdir "$work/older/$shared/remote"

start_unattended fresh "$work/fresh"
start_unattended older "$work/older"
if [ "$failures" -ne 0 ]; then exit 1; fi
echo "the installed copy started unattended and ended by itself"
