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
saves=10 # the benchmarks' iterations
schrittbefehle "Notenbuch speichern" bench_notenbuch BM_Speichern $saves Speichern
schrittbefehle "Korrekturbuch speichern" bench_korrekturbuch BM_Speichern $saves Speichern
