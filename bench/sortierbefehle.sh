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
schrittbefehle "Korrekturbuch umsortieren" bench_schuelersortierung BM_KorrekturbuchUmsortieren 40 Schritt
schrittbefehle "1000 Namen einfügen" bench_schuelersortierung BM_NamenEinfuegen/Namen:1000/ 3 Schritt
