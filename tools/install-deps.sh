#!/bin/sh
# Installs the Debian packages the build and the tests need, when one is
# missing and we are root (as on a fresh CI machine).  As another user it
# only says what is missing.
#
# With --web, also what the browser build and its tests need: emscripten,
# chromium, node and npm from Debian, and the pinned npm packages of web/
# (npm ci, from web/package-lock.json; puppeteer never downloads a browser).
set -e
cd "$(dirname "$0")/.."
web=0
[ "$1" = "--web" ] && web=1
need=""
command -v cmake >/dev/null 2>&1 || need="$need cmake"
command -v g++ >/dev/null 2>&1 || need="$need g++"
command -v make >/dev/null 2>&1 || need="$need make"
command -v python3 >/dev/null 2>&1 || need="$need python3"
command -v tmux >/dev/null 2>&1 || need="$need tmux"
[ -f /usr/include/gtest/gtest.h ] || need="$need libgtest-dev"
[ -f /usr/include/gmock/gmock.h ] || need="$need libgmock-dev"
[ -f /usr/include/benchmark/benchmark.h ] || need="$need libbenchmark-dev"
# CALL's emulated CPU, and the assembler of the test overlays.
[ -f /usr/include/x86emu.h ] || need="$need libx86emu-dev"
command -v nasm >/dev/null 2>&1 || need="$need nasm"
if [ "$web" = 1 ]; then
  command -v em++ >/dev/null 2>&1 || need="$need emscripten"
  command -v chromium >/dev/null 2>&1 || need="$need chromium"
  command -v node >/dev/null 2>&1 || need="$need nodejs"
  command -v npm >/dev/null 2>&1 || need="$need npm"
fi
if [ -n "$need" ]; then
  if [ "$(id -u)" = 0 ]; then
    echo "installing:$need"
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $need
  else
    echo "missing packages:$need (run as root, or: sudo apt-get install$need)" >&2
    exit 1
  fi
fi
# The npm packages again whenever the lock file is newer than what npm
# last installed.
if [ "$web" = 1 ]; then
  if [ ! -f web/node_modules/.package-lock.json ] ||
     [ web/package-lock.json -nt web/node_modules/.package-lock.json ]; then
    (cd web && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund)
  fi
fi
