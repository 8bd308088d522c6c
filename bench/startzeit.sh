#!/usr/bin/env bash
# Times Kestro's start without books against a minimal Qt program that shows
# one empty main window, both on the offscreen platform, and prints the ratio.
# Usage: bench/startzeit.sh [build dir] [runs]
set -euo pipefail
build=${1:-build/release}
laeufe=${2:-20}
ordner=$(mktemp -d)
trap 'rm -rf "$ordner"' EXIT
export QT_QPA_PLATFORM=offscreen
"$build/benchbin/start_kestro" "$ordner" # first start writes kestro.ini

messen() {
  local anfang ende
  anfang=$(date +%s%N)
  for _ in $(seq "$laeufe"); do "$@" >/dev/null 2>&1; done
  ende=$(date +%s%N)
  echo $(( (ende - anfang) / laeufe / 1000 ))
}
leer=$(messen "$build/benchbin/start_leer")
kestro=$(messen "$build/benchbin/start_kestro" "$ordner")
echo "leeres Hauptfenster: ${leer} us"
echo "Kestro ohne Bücher:  ${kestro} us"
awk -v k="$kestro" -v l="$leer" 'BEGIN { printf "Verhältnis: %.2f (Grenze 1,5)\n", k / l; exit (k > 1.5 * l) }'
