#!/usr/bin/env bash
# Instructions of Kestro's start under callgrind (all threads), to the same
# end point as the start time (bench/startende.h: the intro window complete,
# with books open the first idle), for the floor program and each count of
# reopened full books, and the instructions each further book adds between
# neighbouring counts. Unlike times, the counts hardly vary with the load on
# the machine.
# Usage: bench/startbefehle.sh [build dir] [book counts, e.g. "0 1 10 30 100"]
set -euo pipefail
build=${1:-build/release}
read -ra anzahlen <<<"${2:-0 1 10 30}"
bin=$build/benchbin
# shellcheck source=bench/startumgebung.sh
source "$(dirname "$0")/startumgebung.sh"

# Instructions of one run under callgrind: befehle <name> <program> [arguments...]
befehle() {
  local name=$1
  shift
  valgrind --tool=callgrind --callgrind-out-file="$ordner/cg.$name" "$@" >/dev/null 2>"$ordner/valgrind.$name" ||
    { cat "$ordner/valgrind.$name" >&2; exit 1; }
  sed -n 's/^totals: *//p' "$ordner/cg.$name" | cut -d' ' -f1
}

"$bin/startlauf" "$bin/start_leer" >/dev/null
ir=$(befehle Boden "$bin/start_leer")
awk -v ir="$ir" 'BEGIN { printf "Boden:       %8.1f M Befehle\n", ir / 1e6 }'
vorige=
for n in "${anzahlen[@]}"; do
  mkdir -p "$ordner/$n"
  "$bin/startlauf" "$bin/start_kestro" "$ordner/$n/" >/dev/null # the first start writes kestro.ini
  "$bin/buecheranlegen" "$ordner/$n" "$n"
  "$bin/startlauf" "$bin/start_kestro" "$ordner/$n/" >/dev/null # file cache and font cache warm
  ir=$(befehle "$n" "$bin/start_kestro" "$ordner/$n/")
  if [[ -n $vorige && $n -gt $vorige ]]; then
    awk -v n="$n" -v ir="$ir" -v a="$vorige" -v ira="$irvorige" \
      'BEGIN { printf "%3d Bücher: %8.1f M Befehle; %3d -> %3d: %6.2f M je weiteres Buch\n", n, ir / 1e6, a, n, (ir - ira) / (n - a) / 1e6 }'
  else
    awk -v n="$n" -v ir="$ir" 'BEGIN { printf "%3d Bücher: %8.1f M Befehle\n", n, ir / 1e6 }'
  fi
  vorige=$n irvorige=$ir
done
