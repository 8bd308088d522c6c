#!/usr/bin/env bash
# Installing the program into its folder outside the build: settings and books
# that an earlier version kept in the build's bin folder are copied over (the
# data folder named anew, lock files left behind), installing again replaces
# the program's files and keeps the teacher's settings and books, and a home
# that cannot hold the program folder is said before the build.
# Usage: tst_installieren.sh <source folder> <build folder>
set -u
quelle=$1
build=$2
t=$(mktemp -d "${TMPDIR:-/tmp}/kestro-installieren.XXXXXX") || exit 1
trap 'rm -rf "$t"' EXIT
export XDG_DATA_HOME="$t/xdg"
fehler=0
pruefen() {
  if ! eval "$1"; then
    echo "FEHLER: $2"
    fehler=1
  fi
}
# kestro.ini as the program writes it: Windows-1252, CR LF.
ini() { printf "$@" | iconv -f UTF-8 -t CP1252; }
bytes() { od -An -tx1 "$1"; }
# True when the last run said the text $1.
gemeldet() { grep -qF -- "$1" "$t/meldungen"; }

# An earlier program folder, as ./run.sh kept it in the build, in a folder
# whose name Windows-1252 spells with other bytes than UTF-8.
alt="$t/älterer Ordner/bin"
mkdir -p "$alt/Daten/Sicherung"
ini '[Fächer]\r\nFach0 = Biologie\r\n\r\n[Verzeichnis]\r\nDaten = %s/Daten/\r\n\r\n[User]\r\nName = Frau Müller\r\n' \
  "$alt" > "$alt/kestro.ini"
printf 'Buch alt' > "$alt/Daten/Klasse5a-Mathematik.dat"
printf 'Sicherung' > "$alt/Daten/Sicherung/Klasse5a-Mathematik.dat"
printf '1\nkestro\n' > "$alt/Daten/kestro-daten.lock"

ziel=$("$quelle/scripts/installieren.sh" "$build" "$alt") || { echo "FEHLER: Installation misslungen"; exit 1; }
pruefen '[ "$ziel" = "$XDG_DATA_HOME/Kestro" ]' "Programmordner $ziel"
for datei in kestro libulmex21.so libkestroklang.so komponenten.ini kestro.wav Frau1.wav pdafiles/Kestropdawm5.CAB; do
  pruefen 'cmp -s "$build/bin/$datei" "$ziel/$datei"' "$datei nicht installiert"
done
pruefen '[ -x "$ziel/kestro" ]' "kestro nicht ausführbar"
ini '[Fächer]\r\nFach0 = Biologie\r\n\r\n[Verzeichnis]\r\n\r\n[User]\r\nName = Frau Müller\r\n' > "$t/erwartet.ini"
pruefen '[ "$(bytes "$ziel/kestro.ini")" = "$(bytes "$t/erwartet.ini")" ]' \
  "kestro.ini ohne den alten Datenordner erwartet: $(cat -A "$ziel/kestro.ini")"
pruefen 'cmp -s "$alt/Daten/Klasse5a-Mathematik.dat" "$ziel/Daten/Klasse5a-Mathematik.dat"' "Buch nicht kopiert"
pruefen 'cmp -s "$alt/Daten/Sicherung/Klasse5a-Mathematik.dat" "$ziel/Daten/Sicherung/Klasse5a-Mathematik.dat"' \
  "Buch im Unterordner nicht kopiert"
pruefen '[ ! -e "$ziel/Daten/kestro-daten.lock" ]' "Sperrdatei mitkopiert"

# The teacher works there: settings and books change, a book is added, and a
# file of the program is damaged where its time stays.
ini '[Verzeichnis]\r\nDaten = %s/Daten/\r\n[PDA]\r\nGeraeteordner = /media/pda\r\n' "$ziel" >> "$ziel/kestro.ini"
cp "$ziel/kestro.ini" "$t/gearbeitet.ini"
printf 'Buch neu' > "$ziel/Daten/Klasse5a-Mathematik.dat"
printf 'Buch 6b' > "$ziel/Daten/Klasse6b-Deutsch.dat"
touch -r "$ziel/kestro.wav" "$t/zeit"
printf 'kaputt' > "$ziel/kestro.wav"
touch -r "$t/zeit" "$ziel/kestro.wav"

ziel=$("$quelle/scripts/installieren.sh" "$build" "$alt") || { echo "FEHLER: zweite Installation misslungen"; exit 1; }
pruefen 'cmp -s "$t/gearbeitet.ini" "$ziel/kestro.ini"' "kestro.ini überschrieben"
pruefen '[ "$(cat "$ziel/Daten/Klasse5a-Mathematik.dat")" = "Buch neu" ]' "Buch überschrieben"
pruefen '[ "$(cat "$ziel/Daten/Klasse6b-Deutsch.dat")" = "Buch 6b" ]' "neues Buch verloren"
pruefen 'cmp -s "$build/bin/kestro.wav" "$ziel/kestro.wav"' "Programmdatei nicht ersetzt"

# ---- A home that cannot hold the program folder is said before anything is
# built (cmake and the package check stand in for the real ones here). A
# relative XDG_DATA_HOME counts for nothing.
mkdir "$t/ersatz"
printf '#!/bin/sh\necho "$0 $*" >> "%s/gebaut"\nexit 1\n' "$t" > "$t/ersatz/cmake"
printf '#!/bin/sh\nprintf "install ok installed"\n' > "$t/ersatz/dpkg-query"
chmod +x "$t/ersatz/cmake" "$t/ersatz/dpkg-query"
: > "$t/datei"
# run.sh with the environment $2…; what it says must name $1.
vor_dem_bau() {
  local genannt=$1 status
  shift
  env -u XDG_DATA_HOME "$@" PATH="$t/ersatz:$PATH" "$quelle/run.sh" >/dev/null 2>"$t/meldungen"
  status=$?
  pruefen '[ $status -ne 0 ] && [ ! -e "$t/gebaut" ] && gemeldet "$genannt"' \
    "$*: nicht vor dem Bau gemeldet (Status $status): $(cat "$t/meldungen")"
  rm -f "$t/gebaut"
}
vor_dem_bau HOME -u HOME
vor_dem_bau "$t/datei/heim/.local/share/Kestro" HOME="$t/datei/heim"
mkdir "$t/heim"
ziel=$(cd "$t" && HOME=$t/heim XDG_DATA_HOME=data "$quelle/scripts/installieren.sh" "$build" "$t/keiner")
pruefen '[ "$ziel" = "$t/heim/.local/share/Kestro" ] && [ ! -e "$t/data" ]' "relatives XDG_DATA_HOME beachtet: $ziel"

exit $fehler
