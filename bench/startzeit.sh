#!/usr/bin/env bash
# Start time of Kestro against the floor program (a main window with the same
# menu bar and an MDI area), both to the same end points (bench/startende.h):
# the first idle after the main window has painted, and the intro window
# complete (its picture and title lines drawn; for the floor and with books
# open the same moment as the first idle); nothing of the exit is timed.
# Every span begins at the start of the process (the spawn, before the
# dynamic loader maps the libraries), so loading the libraries is in the
# program's figures and in the floor's alike; the same spans from the first
# statement of main are printed beside them. The CPU time is that of all the
# program's threads, from the process start or from main. The runs of all
# programs are interleaved; the median and the minimum of each figure are
# printed, the ratio of the medians to the floor, and the time each further
# reopened book adds to the intro complete, the end point every run reaches
# (a run without books shows the intro window, a run with books does not).
# Usage: bench/startzeit.sh [build dir] [runs] [book counts, e.g. "0 1 10 30 100"]
set -euo pipefail
build=${1:-build/release}
laeufe=${2:-21}
read -ra anzahlen <<<"${3:-0 1 10 30}"
bin=$build/benchbin
# shellcheck source=bench/startumgebung.sh
source "$(dirname "$0")/startumgebung.sh"

# Program folders, each with its count of full books reopened at start.
namen=(Boden)
befehle=("$bin/start_leer")
for n in "${anzahlen[@]}"; do
  mkdir -p "$ordner/$n"
  "$bin/startlauf" "$bin/start_kestro" "$ordner/$n/" >/dev/null # the first start writes kestro.ini
  "$bin/buecheranlegen" "$ordner/$n" "$n"
  namen+=("Kestro_$n")
  befehle+=("$bin/start_kestro $ordner/$n/")
done

# One warm-up run each (file cache, font cache).
for b in "${befehle[@]}"; do $bin/startlauf $b >/dev/null; done
for i in "${!namen[@]}"; do : >"$ordner/${namen[$i]}.txt"; done
for _ in $(seq "$laeufe"); do
  for i in "${!namen[@]}"; do
    $bin/startlauf ${befehle[$i]} >>"$ordner/${namen[$i]}.txt"
  done
done

faktor() { awk -v k="$1" -v b="$2" 'BEGIN { printf "%.2f", k / b }'; }

# One table: the spans from the process start (columns 1 to 4) or from main (5 to 8).
tabelle() {
  local von=$1 titel=$2
  echo
  printf '%-11s | %-43s | %-43s\n' "$titel" "erster Leerlauf (us)" "Startfenster fertig (us)"
  printf '%-11s | %9s %9s %9s %6s %6s | %9s %9s %9s %6s %6s\n' Programm "Wand Med" "Wand Min" "CPU Med" \
    "xWand" "xCPU" "Wand Med" "Wand Min" "CPU Med" "xWand" "xCPU"
  local i d lw lc kw kc bw bc
  for i in "${!namen[@]}"; do
    d=$ordner/${namen[$i]}.txt
    lw=$(median "$von" "$d"); lc=$(median $((von + 1)) "$d"); kw=$(median $((von + 2)) "$d"); kc=$(median $((von + 3)) "$d")
    if [[ $i == 0 ]]; then bw=$lw; bc=$lc; fi
    printf '%-11s | %9d %9d %9d %6s %6s | %9d %9d %9d %6s %6s\n' "${namen[$i]}" "$lw" "$(minimum "$von" "$d")" "$lc" \
      "$(faktor "$lw" "$bw")" "$(faktor "$lc" "$bc")" "$kw" "$(minimum $((von + 2)) "$d")" "$kc" \
      "$(faktor "$kw" "$bw")" "$(faktor "$kc" "$bc")"
  done
}

echo "Spannen ab dem Start des Prozesses (posix_spawn): das Laden der Bibliotheken zählt beim Programm"
echo "wie beim Boden mit. Darunter dieselben Spannen ab der ersten Anweisung von main."
echo "$laeufe Läufe je Programm, Median und Minimum; CPU-Zeit aller Threads."
tabelle 1 "ab Start"
tabelle 5 "ab main"

# What each further book adds, between neighbouring counts, at the same end
# point in both runs: the intro complete.
echo
vorige=
for n in "${anzahlen[@]}"; do
  if [[ -n $vorige && $n -gt $vorige ]]; then
    awk -v a="$vorige" -v b="$n" -v wa="$(median 3 "$ordner/Kestro_$vorige.txt")" \
      -v wb="$(median 3 "$ordner/Kestro_$n.txt")" -v ca="$(median 4 "$ordner/Kestro_$vorige.txt")" \
      -v cb="$(median 4 "$ordner/Kestro_$n.txt")" \
      'BEGIN { printf "%3d -> %3d Bücher, bis Startfenster fertig: %6.2f ms Wand, %6.2f ms CPU je weiteres Buch\n", a, b, (wb - wa) / (b - a) / 1000, (cb - ca) / (b - a) / 1000 }'
  fi
  vorige=$n
done
