#!/usr/bin/env bash
# Instructions of sorting pupils by name under callgrind
# (bench_schuelersortierung): a full correction book re-sorted with one pupil
# out of place, per sort, and 1,000 names pasted into the new-book dialog, per
# paste. Only the measured steps count. The median of a few runs (LAEUFE,
# default 3) is printed with the smallest and the largest.
# Usage: [LAEUFE=n] bench/sortierbefehle.sh [build dir]
set -euo pipefail
build=${1:-build/release}
bin=$build/benchbin
# shellcheck source=bench/startumgebung.sh
source "$(dirname "$0")/startumgebung.sh"

export QT_HASH_SEED=0
laeufe=${LAEUFE:-3}
# name, benchmark filter, the measured steps of one run
faelle=("Korrekturbuch umsortieren|BM_KorrekturbuchUmsortieren|40"
        "1000 Namen einfügen|BM_NamenEinfuegen/Namen:1000/|3")
for fall in "${faelle[@]}"; do
  IFS='|' read -r name filter schritte <<<"$fall"
  werte=()
  for lauf in $(seq "$laeufe"); do
    valgrind --tool=callgrind --instr-atstart=no --callgrind-out-file="$ordner/cg.$lauf" \
      "$bin/bench_schuelersortierung" --benchmark_filter="$filter" \
      >/dev/null 2>"$ordner/valgrind.$lauf" || { cat "$ordner/valgrind.$lauf" >&2; exit 1; }
    werte+=("$(sed -n 's/^totals: *//p' "$ordner/cg.$lauf" | cut -d' ' -f1)")
  done
  printf '%s\n' "${werte[@]}" | sort -n | awk -v n="$name" -v s="$schritte" '{ a[NR] = $1 }
    END { printf "%-26s %10.3f M Befehle je Schritt (Median von %d Läufen; %.3f bis %.3f)\n",
          n, a[int((NR + 1) / 2)] / s / 1e6, NR, a[1] / s / 1e6, a[NR] / s / 1e6 }'
done
