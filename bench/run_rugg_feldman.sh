#!/bin/sh
# Times the seven Rugg/Feldman benchmark programs on TARN12 and TARN8.
# Usage: bench/run_rugg_feldman.sh [BUILD_DIR] [LOOPS]
# LOOPS replaces the published 1000 iterations (default 100000, so that the
# run is long enough to time on a current machine); the programs are typed
# into a copy configured for a plain terminal, as a person would type them.
set -e
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../build}
loops=${2:-100000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf 'loops %s\n' "$loops"
for digits in 12 8; do
  cp "$build/TARN$digits" "$work/TARN$digits"
  "$build/CONFIG" --preset dumb "$work/TARN$digits" >/dev/null
  for n in 1 2 3 4 5 6 7; do
    sed "s/1000/$loops/" "$here/programs/BM$n.BAS" > "$work/in.txt"
    printf 'RUN\nBYE\n' >> "$work/in.txt"
    start=$(date +%s.%N)
    (cd "$work" && ./TARN$digits < in.txt > out.txt)
    end=$(date +%s.%N)
    grep -q END "$work/out.txt" || { echo "BM$n did not finish on TARN$digits"; cat "$work/out.txt"; exit 1; }
    printf 'TARN%-2s BM%s %8.3f s\n' "$digits" "$n" "$(awk "BEGIN{print $end - $start}")"
  done
done
