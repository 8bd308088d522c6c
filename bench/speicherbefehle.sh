#!/usr/bin/env bash
# Instructions of saving a full book from its window under callgrind: a grade
# book (bench_notenbuch's BM_Speichern: both files looked at and written) and a
# correction book (bench_korrekturbuch's BM_Speichern), per save. Only the
# saves count. The median of a few runs (LAEUFE, default 3) is printed with
# the smallest and the largest.
# Usage: [LAEUFE=n] bench/speicherbefehle.sh [build dir]
set -euo pipefail
build=${1:-build/release}
bin=$build/benchbin
# shellcheck source=bench/startumgebung.sh
source "$(dirname "$0")/startumgebung.sh"

export QT_HASH_SEED=0
laeufe=${LAEUFE:-3}
saves=10 # the benchmarks' iterations
# name, program
faelle=("Notenbuch speichern|bench_notenbuch"
        "Korrekturbuch speichern|bench_korrekturbuch")
for fall in "${faelle[@]}"; do
  IFS='|' read -r name programm <<<"$fall"
  werte=()
  for lauf in $(seq "$laeufe"); do
    valgrind --tool=callgrind --instr-atstart=no --callgrind-out-file="$ordner/cg.$lauf" \
      "$bin/$programm" --benchmark_filter=BM_Speichern \
      >/dev/null 2>"$ordner/valgrind.$lauf" || { cat "$ordner/valgrind.$lauf" >&2; exit 1; }
    werte+=("$(sed -n 's/^totals: *//p' "$ordner/cg.$lauf" | cut -d' ' -f1)")
  done
  printf '%s\n' "${werte[@]}" | sort -n | awk -v n="$name" -v s="$saves" '{ a[NR] = $1 }
    END { printf "%-24s %8.3f M Befehle je Speichern (Median von %d Läufen; %.3f bis %.3f)\n",
          n, a[int((NR + 1) / 2)] / s / 1e6, NR, a[1] / s / 1e6, a[NR] / s / 1e6 }'
done
