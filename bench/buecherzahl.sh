#!/usr/bin/env bash
# Start and exit of Kestro with many books: for each count (default 10, 30
# and 100 full books reopened at start) the program is started to the first
# idle after the main window painted (the same end point as
# bench/startzeit.sh; with books open it is also the intro complete), then
# closed as the user closes it (the books and the settings saved). Prints the
# median and minimum of the start (from the spawn) and of the exit, and what
# each further book adds between neighbouring counts: a figure that stays
# the same from 10 to 30 to 100 books is a cost that grows linearly with them.
# Usage: bench/buecherzahl.sh [build dir] [runs] [book counts, e.g. "10 30 100"]
set -euo pipefail
build=${1:-build/release}
laeufe=${2:-11}
read -ra anzahlen <<<"${3:-10 30 100}"
bin=$build/benchbin
# shellcheck source=bench/startumgebung.sh
source "$(dirname "$0")/startumgebung.sh"

for n in "${anzahlen[@]}"; do
  mkdir -p "$ordner/$n"
  "$bin/startlauf" "$bin/start_kestro" "$ordner/$n/" >/dev/null # the first start writes kestro.ini
  "$bin/buecheranlegen" "$ordner/$n" "$n"
  "$bin/startlauf" "$bin/start_kestro" "$ordner/$n/" beenden >/dev/null # warm-up: file and font cache
  : >"$ordner/$n.txt"
done
# Runs of all counts interleaved, so that a slow moment of the machine falls on each alike.
for _ in $(seq "$laeufe"); do
  for n in "${anzahlen[@]}"; do
    "$bin/startlauf" "$bin/start_kestro" "$ordner/$n/" beenden >>"$ordner/$n.txt"
  done
done

# Columns of the run files: 1 the first idle from the spawn, 9 the exit.
echo "$laeufe Läufe je Anzahl, Median und Minimum in ms"
printf '%7s | %10s %10s | %10s %10s\n' Bücher "Start Med" "Start Min" "Ende Med" "Ende Min"
for n in "${anzahlen[@]}"; do
  d=$ordner/$n.txt
  awk -v n="$n" -v sm="$(median 1 "$d")" -v sn="$(minimum 1 "$d")" -v em="$(median 9 "$d")" \
    -v en="$(minimum 9 "$d")" 'BEGIN { printf "%7d | %10.1f %10.1f | %10.1f %10.1f\n", n, sm / 1000, sn / 1000, em / 1000, en / 1000 }'
done
echo
vorige=
for n in "${anzahlen[@]}"; do
  if [[ -n $vorige && $n -gt $vorige ]]; then
    awk -v a="$vorige" -v b="$n" -v sa="$(median 1 "$ordner/$vorige.txt")" -v sb="$(median 1 "$ordner/$n.txt")" \
      -v ea="$(median 9 "$ordner/$vorige.txt")" -v eb="$(median 9 "$ordner/$n.txt")" \
      'BEGIN { printf "%3d -> %3d Bücher, je weiteres Buch: Start %6.2f ms, Ende %6.2f ms\n", a, b, (sb - sa) / (b - a) / 1000, (eb - ea) / (b - a) / 1000 }'
  fi
  vorige=$n
done
