#!/usr/bin/env bash
# Instructions of Kestro's exit under callgrind: the main window closed as the
# user closes it (start_kestro … beenden), no book open, on a program folder
# whose kestro.ini the first start wrote (with the school's subjects). Counted
# are the exit as a whole (Hauptframe_MDIForm_QueryUnload) and, within it,
# its rewrite of kestro.ini (inischreiben, which reads the file and writes it).
# Usage: bench/beendenbefehle.sh [build dir]
set -euo pipefail
build=${1:-build/release}
bin=$build/benchbin
# shellcheck source=bench/startumgebung.sh
source "$(dirname "$0")/startumgebung.sh"

export QT_HASH_SEED=0
mkdir -p "$ordner/p"
"$bin/startlauf" "$bin/start_kestro" "$ordner/p/" >/dev/null # the first start writes kestro.ini
"$bin/startlauf" "$bin/start_kestro" "$ordner/p/" beenden >/dev/null # the first exit adds the placement
valgrind --tool=callgrind --callgrind-out-file="$ordner/cg" "$bin/start_kestro" "$ordner/p/" beenden \
  >/dev/null 2>"$ordner/valgrind" || { cat "$ordner/valgrind" >&2; exit 1; }
echo "kestro.ini: $(wc -l <"$ordner/p/kestro.ini") Zeilen"
callgrind_annotate --inclusive=yes --threshold=100 "$ordner/cg" |
  awk '/:Hauptframe::Hauptframe_MDIForm_QueryUnload\(\) \[/ { gsub(",", "", $1); e = $1 }
       /:inischreiben\(QString const&, (QList<Inieintrag> const&, QString\*\)|std::function)/ { gsub(",", "", $1); s += $1 }
       END { printf "Beenden:              %8.1f k Befehle\ndavon kestro.ini neu: %8.1f k Befehle\n", e / 1e3, s / 1e3 }'
