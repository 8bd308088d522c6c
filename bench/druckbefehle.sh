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
schrittbefehle "Arial 10" bench_korrekturbuch BM_VorschauUndDruck/Schrift:0/ $jobs "Vorschau und Druck"
schrittbefehle "DejaVu Sans 11" bench_korrekturbuch BM_VorschauUndDruck/Schrift:1/ $jobs "Vorschau und Druck"
