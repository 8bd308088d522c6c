#!/usr/bin/env bash
# Start time of Kestro against the floor program (a main window with the same
# menu bar and an MDI area), both to the same end point: the first idle after
# the main window has painted; nothing of the exit is timed. The runs of all
# programs are interleaved; the median and the minimum of the wall time and
# of the CPU time are printed, and the ratio of the medians to the floor.
# Usage: bench/startzeit.sh [build dir] [runs]
set -euo pipefail
build=${1:-build/release}
laeufe=${2:-21}
bin=$build/benchbin
ordner=$(mktemp -d)
trap 'rm -rf "$ordner"' EXIT
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
# A home of its own: no setting or cache of this machine's user is read or written.
mkdir -p "$ordner/heim"
export HOME=$ordner/heim XDG_CONFIG_HOME=$ordner/heim/.config XDG_CACHE_HOME=$ordner/heim/.cache

# Program folders: without books, and with 1 and 10 full books reopened at start.
for n in 0 1 10; do
  mkdir -p "$ordner/$n"
  "$bin/startlauf" "$bin/start_kestro" "$ordner/$n/" >/dev/null # the first start writes kestro.ini
  "$bin/buecheranlegen" "$ordner/$n" "$n"
done

namen=(Boden Kestro_0 Kestro_1 Kestro_10)
befehle=("$bin/start_leer" "$bin/start_kestro $ordner/0/" "$bin/start_kestro $ordner/1/" "$bin/start_kestro $ordner/10/")
# One warm-up run each (file cache, font cache).
for b in "${befehle[@]}"; do $bin/startlauf $b >/dev/null; done
for i in "${!namen[@]}"; do : >"$ordner/${namen[$i]}.txt"; done
for _ in $(seq "$laeufe"); do
  for i in "${!namen[@]}"; do
    $bin/startlauf ${befehle[$i]} >>"$ordner/${namen[$i]}.txt"
  done
done

printf '%-10s %12s %12s %12s %12s %8s\n' Programm "Wand Median" "Wand Min" "CPU Median" "CPU Min" "Faktor"
boden=
for i in "${!namen[@]}"; do
  datei=$ordner/${namen[$i]}.txt
  wand=$(cut -d' ' -f1 "$datei" | sort -n)
  cpu=$(cut -d' ' -f2 "$datei" | sort -n)
  median() { awk '{ a[NR] = $1 } END { print (NR % 2) ? a[(NR + 1) / 2] : int((a[NR / 2] + a[NR / 2 + 1]) / 2) }'; }
  wm=$(median <<<"$wand"); cm=$(median <<<"$cpu")
  boden=${boden:-$wm}
  printf '%-10s %9d us %9d us %9d us %9d us %8.2f\n' "${namen[$i]}" "$wm" "$(head -1 <<<"$wand")" \
    "$cm" "$(head -1 <<<"$cpu")" "$(awk -v k="$wm" -v b="$boden" 'BEGIN { print k / b }')"
done
