#!/usr/bin/env bash
# Instructions of printing the exam record of a full correction book under
# callgrind (bench_korrekturbuch's BM_VorschauUndDruck: one preview and then
# one printout into a PDF file), per job, at the printer fonts Arial 10 and
# DejaVu Sans 11. Only the timed jobs count. Unlike times, the counts hardly
# vary with the load on the machine; the median of a few runs (LAEUFE, default
# 3) is printed with the smallest and the largest.
# Usage: [LAEUFE=n] bench/druckbefehle.sh [build dir]
set -euo pipefail
build=${1:-build/release}
bin=$build/benchbin
# shellcheck source=bench/startumgebung.sh
source "$(dirname "$0")/startumgebung.sh"

# Hashes in a fixed order: the same work each run.
export QT_HASH_SEED=0
jobs=3 # the benchmark's iterations
laeufe=${LAEUFE:-3}
for schrift in 0 1; do
  werte=()
  for lauf in $(seq "$laeufe"); do
    valgrind --tool=callgrind --instr-atstart=no --callgrind-out-file="$ordner/cg.$schrift.$lauf" \
      "$bin/bench_korrekturbuch" --benchmark_filter="BM_VorschauUndDruck/Schrift:$schrift/" \
      >/dev/null 2>"$ordner/valgrind.$schrift" || { cat "$ordner/valgrind.$schrift" >&2; exit 1; }
    werte+=("$(sed -n 's/^totals: *//p' "$ordner/cg.$schrift.$lauf" | cut -d' ' -f1)")
  done
  name=$([[ $schrift == 0 ]] && echo "Arial 10" || echo "DejaVu Sans 11")
  printf '%s\n' "${werte[@]}" | sort -n | awk -v n="$name" -v j="$jobs" '{ a[NR] = $1 }
    END { printf "%-15s %8.1f M Befehle je Vorschau und Druck (Median von %d Läufen; %.1f bis %.1f)\n",
          n, a[int((NR + 1) / 2)] / j / 1e6, NR, a[1] / j / 1e6, a[NR] / j / 1e6 }'
done
