#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need. Idempotent: quiet and
# quick when everything is already present.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config ccache lld
  qt6-base-dev qt6-qpa-plugins libqt6sql6-sqlite libsqlite3-dev
  libqt6sql6-mysql libqt6sql6-odbc unixodbc odbc-mariadb mariadb-server-core
  libcurl4-openssl-dev libzip-dev zlib1g-dev libfontconfig-dev
  libhunspell-dev hunspell-en-us
  # ICU's headers (Qt Core already links ICU): the codec writes the letters the pools' code
  # page lacks in Latin letters with its transliterator.
  libicu-dev
  libgtest-dev libgmock-dev
  fonts-liberation2 fonts-dejavu-core fonts-wine fonts-urw-base35
  python3 python3-pyftpdlib python3-openssl openssl
  poppler-utils
  lighttpd libdbi-perl libdbd-sqlite3-perl libdbd-mariadb-perl faketime msmtp python3-aiosmtpd
  # A printer queue's job goes through the CUPS library (its header to build); the printing
  # tests start a CUPS scheduler of their own with the Generic PDF driver's queues.
  libcups2-dev cups-daemon cups-client cups-filters cups-ipp-utils
)
# The browser tests (ctest label "browser") drive Chromium headless over its DevTools
# pipe; they skip where it cannot be had, so a failed install of it does not stop the build.
OPTIONAL=(chromium)
# The fuzzers (scripts/fuzz.sh): clang with its libFuzzer and sanitizer runtimes.
if [ "${1:-}" = "--fuzz" ]; then
  PACKAGES+=(clang libclang-rt-dev)
fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
optional_missing=()
for p in "${OPTIONAL[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    optional_missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ] && [ ${#optional_missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "Installing: ${missing[*]} ${optional_missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
if [ ${#missing[@]} -gt 0 ]; then
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
if [ ${#optional_missing[@]} -gt 0 ]; then
  $SUDO apt-get install -y -qq --no-install-recommends "${optional_missing[@]}" >/dev/null ||
    echo "Could not install ${optional_missing[*]}: the browser tests will skip."
fi
