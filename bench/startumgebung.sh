# Sourced by the start-time and instruction-count scripts: a temporary folder
# $ordner, removed on exit, with a home of its own, the offscreen platform
# unless one is set, the median and minimum of a column of a run file, and
# the instructions of a benchmark's measured steps under callgrind.
ordner=$(mktemp -d)
trap 'rm -rf "$ordner"' EXIT
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
# A home of its own: no setting or cache of this machine's user is read or written.
mkdir -p "$ordner/heim"
export HOME=$ordner/heim XDG_CONFIG_HOME=$ordner/heim/.config XDG_CACHE_HOME=$ordner/heim/.cache

# Median and minimum of column $1 of a run file $2 (columns of bench/startlauf.cpp).
median() { cut -d' ' -f"$1" "$2" | sort -n | awk '{ a[NR] = $1 } END { print (NR % 2) ? a[(NR + 1) / 2] : int((a[NR / 2] + a[NR / 2 + 1]) / 2) }'; }
minimum() { cut -d' ' -f"$1" "$2" | sort -n | head -1; }

# Instructions per measured step of one benchmark under callgrind, counted only
# where it switches the instrumentation on: the median of LAEUFE runs (default
# 3) with the smallest and the largest, printed as one line.
# Usage: schrittbefehle <name> <program> <benchmark filter> <steps per run> <what a step is>
schrittbefehle() {
  local name=$1 programm=$2 filter=$3 schritte=$4 schritt=$5 lauf werte=()
  for lauf in $(seq "${LAEUFE:-3}"); do
    valgrind --tool=callgrind --instr-atstart=no --callgrind-out-file="$ordner/cg.$lauf" \
      "$bin/$programm" --benchmark_filter="$filter" \
      >/dev/null 2>"$ordner/valgrind.$lauf" || { cat "$ordner/valgrind.$lauf" >&2; exit 1; }
    werte+=("$(sed -n 's/^totals: *//p' "$ordner/cg.$lauf" | cut -d' ' -f1)")
  done
  printf '%s\n' "${werte[@]}" | sort -n | awk -v n="$name" -v s="$schritte" -v e="$schritt" '{ a[NR] = $1 }
    END { printf "%-26s %10.3f M Befehle je %s (Median von %d Läufen; %.3f bis %.3f)\n",
          n, a[int((NR + 1) / 2)] / s / 1e6, e, NR, a[1] / s / 1e6, a[NR] / s / 1e6 }'
}
