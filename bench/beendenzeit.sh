#!/usr/bin/env bash
# Exit time of Kestro with 10 full books open: started to the first idle after
# the main window painted, then closed as the user closes it (the books and
# the settings saved); only the closing is timed. Median and minimum.
# Usage: bench/beendenzeit.sh [build dir] [runs]
set -euo pipefail
build=${1:-build/release}
laeufe=${2:-21}
bin=$build/benchbin
# shellcheck source=bench/startumgebung.sh
source "$(dirname "$0")/startumgebung.sh"
"$bin/startlauf" "$bin/start_kestro" "$ordner/" >/dev/null # the first start writes kestro.ini
"$bin/buecheranlegen" "$ordner" 10
for _ in $(seq "$laeufe"); do
  "$bin/startlauf" "$bin/start_kestro" "$ordner/" beenden | cut -d' ' -f9
done | sort -n | awk '{ a[NR] = $1 } END {
  printf "Beenden mit 10 Büchern: Median %d us, Minimum %d us (%d Läufe)\n",
         (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2, a[1], NR }'
