#!/usr/bin/env bash
# Installing the program into its folder outside the build: settings and books
# that an earlier version kept in the build's bin folder are carried over once
# and whole (every path that named the old folder renamed, links followed,
# what stays behind named), the old folder then names the new one, installing
# again replaces the program's files and keeps the teacher's settings and
# books, and a home that cannot hold the program folder is said before the build.
# Usage: tst_installieren.sh <source folder> <build folder>
set -u
quelle=$1
build=$2
t=$(mktemp -d "${TMPDIR:-/tmp}/kestro-installieren.XXXXXX") || exit 1
trap 'rm -rf "$t"' EXIT
t=$(realpath "$t")
unset XDG_DATA_HOME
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
# Installs into the program folder under $1, carrying over from $2; prints
# the program folder, and what the install said goes to $t/meldungen.
installieren() { XDG_DATA_HOME=$1 "$quelle/scripts/installieren.sh" "$build" "$2" 2>"$t/meldungen"; }
# True when the install said the text $1 (on a line with $2).
gemeldet() { grep -F -- "$1" "$t/meldungen" | grep -qF -- "${2:-}"; }

# ---- An earlier program folder, as ./run.sh kept it in the build, in a
# folder whose name Windows-1252 spells with other bytes than UTF-8; the
# program folder already holds a book of one of its names.
alt="$t/älterer Ordner/bin"
mkdir -p "$alt/Daten/Sicherung" "$alt/Geraet" "$t/Kollegium" "$t/xdg/Kestro/Daten"
ini '[Fächer]\r\nFach0 = Biologie\r\n\r\n[Verzeichnis]\r\nDaten = %s/Daten/\r\n\r\n[Notenbücher]\r\nBuch0 = %s/Daten/Klasse5a-Mathematik.dat\r\nBuch1 = /anderswo/Klasse9-Latein.dat\r\n\r\n[PDA]\r\nGeraeteordner = %s/Geraet\r\n\r\n[User]\r\nName = Frau Müller\r\n' \
  "$alt" "$alt" "$alt" > "$alt/kestro.ini"
printf 'Buch alt' > "$alt/Daten/Klasse5a-Mathematik.dat"
printf 'Sicherung' > "$alt/Daten/Sicherung/Klasse5a-Mathematik.dat"
printf '1\nkestro\n' > "$alt/Daten/kestro-daten.lock"
printf 'alt' > "$alt/Daten/Klasse6c-Physik.dat"
printf 'neu' > "$t/xdg/Kestro/Daten/Klasse6c-Physik.dat"
printf 'Geraet' > "$alt/Geraet/Klasse5a-Mathematik.dat"
# Links: a book and a folder elsewhere (a colleague's), a book beside.
printf 'extern' > "$t/extern.dat"
ln -s "$t/extern.dat" "$alt/Daten/Extern.dat"
printf 'Kollegium' > "$t/Kollegium/Klasse7d-Chemie.dat"
ln -s "$t/Kollegium" "$alt/Daten/Kollegium"
ln -s Klasse5a-Mathematik.dat "$alt/Daten/Aktuell.dat"

ziel=$(installieren "$t/xdg" "$alt") || { cat "$t/meldungen"; echo "FEHLER: Installation misslungen"; exit 1; }
pruefen '[ "$ziel" = "$t/xdg/Kestro" ]' "Programmordner $ziel"
for datei in kestro libulmex21.so libkestroklang.so komponenten.ini kestro.wav Frau1.wav pdafiles/Kestropdawm5.CAB; do
  pruefen 'cmp -s "$build/bin/$datei" "$ziel/$datei"' "$datei nicht installiert"
done
pruefen '[ -x "$ziel/kestro" ]' "kestro nicht ausführbar"
# Every path that named the old folder names the same place in the new one.
ini '[Fächer]\r\nFach0 = Biologie\r\n\r\n[Verzeichnis]\r\nDaten = %s/Daten/\r\n\r\n[Notenbücher]\r\nBuch0 = %s/Daten/Klasse5a-Mathematik.dat\r\nBuch1 = /anderswo/Klasse9-Latein.dat\r\n\r\n[PDA]\r\nGeraeteordner = %s/Geraet\r\n\r\n[User]\r\nName = Frau Müller\r\n' \
  "$ziel" "$ziel" "$ziel" > "$t/erwartet.ini"
pruefen '[ "$(bytes "$ziel/kestro.ini")" = "$(bytes "$t/erwartet.ini")" ]' \
  "kestro.ini mit den Pfaden im Programmordner erwartet: $(cat -A "$ziel/kestro.ini")"
# A start from the old folder works on the books in the new one.
pruefen 'cmp -s "$t/erwartet.ini" "$alt/kestro.ini"' "altes kestro.ini nennt nicht den neuen Ordner: $(cat -A "$alt/kestro.ini")"
pruefen 'cmp -s "$alt/Daten/Klasse5a-Mathematik.dat" "$ziel/Daten/Klasse5a-Mathematik.dat"' "Buch nicht kopiert"
pruefen 'cmp -s "$alt/Daten/Sicherung/Klasse5a-Mathematik.dat" "$ziel/Daten/Sicherung/Klasse5a-Mathematik.dat"' \
  "Buch im Unterordner nicht kopiert"
pruefen 'cmp -s "$alt/Geraet/Klasse5a-Mathematik.dat" "$ziel/Geraet/Klasse5a-Mathematik.dat"' "Geräteordner nicht kopiert"
pruefen '[ ! -e "$ziel/Daten/kestro-daten.lock" ]' "Sperrdatei mitkopiert"
pruefen '[ "$(cat "$ziel/Daten/Klasse6c-Physik.dat")" = neu ]' "Buch des Programmordners überschrieben"
pruefen 'gemeldet "Daten/Klasse6c-Physik.dat" geblieben' "im alten Ordner gebliebenes Buch nicht genannt"
pruefen 'gemeldet "übernommen: Daten/Klasse5a-Mathematik.dat" && gemeldet "übernommen: kestro.ini"' \
  "Übernommenes nicht genannt: $(cat "$t/meldungen")"
# A link stays a link to where it led; one into the old folder leads to the copy.
pruefen '[ "$(readlink "$ziel/Daten/Extern.dat")" = "$t/extern.dat" ]' "verknüpftes Buch nicht übernommen"
pruefen '[ "$(readlink "$ziel/Daten/Kollegium")" = "$t/Kollegium" ]' "verknüpfter Ordner nicht übernommen"
pruefen '[ "$(readlink "$ziel/Daten/Aktuell.dat")" = "$ziel/Daten/Klasse5a-Mathematik.dat" ]' \
  "Verknüpfung im Datenordner führt nicht zur Kopie"
pruefen 'gemeldet "Daten/Kollegium" "$t/Kollegium"' "Verknüpfung nicht genannt"

# The teacher works there: settings and books change, a book is added, one is
# deleted, and a file of the program is damaged where its time stays.
ini '[PDA]\r\nProgrammverzeichnis = \\Programme\r\n' >> "$ziel/kestro.ini"
cp "$ziel/kestro.ini" "$t/gearbeitet.ini"
printf 'Buch neu' > "$ziel/Daten/Klasse6c-Physik.dat"
printf 'Buch 6b' > "$ziel/Daten/Klasse6b-Deutsch.dat"
rm "$ziel/Daten/Klasse5a-Mathematik.dat"
touch -r "$ziel/kestro.wav" "$t/zeit"
printf 'kaputt' > "$ziel/kestro.wav"
touch -r "$t/zeit" "$ziel/kestro.wav"

ziel=$(installieren "$t/xdg" "$alt") || { cat "$t/meldungen"; echo "FEHLER: zweite Installation misslungen"; exit 1; }
pruefen 'cmp -s "$t/gearbeitet.ini" "$ziel/kestro.ini"' "kestro.ini überschrieben"
pruefen '[ "$(cat "$ziel/Daten/Klasse6c-Physik.dat")" = "Buch neu" ]' "Buch überschrieben"
pruefen '[ "$(cat "$ziel/Daten/Klasse6b-Deutsch.dat")" = "Buch 6b" ]' "neues Buch verloren"
pruefen '[ ! -e "$ziel/Daten/Klasse5a-Mathematik.dat" ]' "gelöschtes Buch wieder da"
pruefen '[ ! -s "$t/meldungen" ]' "noch einmal übernommen: $(cat "$t/meldungen")"
pruefen 'cmp -s "$build/bin/kestro.wav" "$ziel/kestro.wav"' "Programmdatei nicht ersetzt"

# ---- A carry-over stopped at a file (a full disk) is finished whole by the
# next install; until then no book lies there cut short. The program folder
# holds a kestro.ini that an earlier install carried over as it was: its
# paths into the old folder are renamed too, and the old one is named and kept.
# A book that an earlier install left cut short there is completed.
alt="$t/alt2/bin"
mkdir -p "$alt/Daten"
ini '[Verzeichnis]\r\nDaten = %s/Daten/\r\n[Notenbücher]\r\nBuch0 = %s/Daten/a.dat\r\n' "$alt" "$alt" > "$alt/kestro.ini"
cp "$alt/kestro.ini" "$t/alt.ini"
printf 'a' > "$alt/Daten/a.dat"
head -c 300000 /dev/urandom > "$alt/Daten/b.dat"
printf 'c' > "$alt/Daten/c.dat"
head -c 300000 /dev/urandom > "$alt/Daten/d.dat"
ziel=$(installieren "$t/xdg2" "$t/keiner") || { echo "FEHLER: Installation misslungen"; exit 1; }
ini '[Notenbücher]\r\nBuch0 = %s/Daten/a.dat\r\n' "$alt" > "$ziel/kestro.ini"
mkdir -p "$ziel/Daten"
head -c 102400 "$alt/Daten/d.dat" > "$ziel/Daten/d.dat"
(ulimit -f 100; installieren "$t/xdg2" "$alt" >/dev/null) 2>/dev/null
status=$?
pruefen '[ $status -ne 0 ]' "Übernahme trotz voller Platte nicht abgebrochen"
pruefen '[ ! -e "$ziel/Daten/b.dat" ] || cmp -s "$alt/Daten/b.dat" "$ziel/Daten/b.dat"' "abgebrochene Kopie unter dem Namen des Buchs"
installieren "$t/xdg2" "$alt" >/dev/null || { cat "$t/meldungen"; echo "FEHLER: Installation nach dem Abbruch misslungen"; }
pruefen 'diff -r "$alt/Daten" "$ziel/Daten" >/dev/null' "Übernahme nicht vollendet: $(diff -r "$alt/Daten" "$ziel/Daten" 2>&1)"
pruefen 'gemeldet "vervollständigt" "Daten/d.dat"' "abgeschnittenes Buch nicht als vervollständigt genannt: $(cat "$t/meldungen")"
ini '[Notenbücher]\r\nBuch0 = %s/Daten/a.dat\r\n' "$ziel" > "$t/erwartet.ini"
pruefen 'cmp -s "$t/erwartet.ini" "$ziel/kestro.ini"' "kestro.ini nennt den alten Ordner: $(cat -A "$ziel/kestro.ini")"
ini '[Notenbücher]\r\nBuch0 = %s/Daten/a.dat\r\n\r\n[Verzeichnis]\r\nDaten = %s/Daten/\r\n' "$ziel" "$ziel" > "$t/erwartet.ini"
pruefen 'cmp -s "$t/erwartet.ini" "$alt/kestro.ini"' "altes kestro.ini nennt nicht den neuen Ordner: $(cat -A "$alt/kestro.ini")"
pruefen 'cmp -s "$t/alt.ini" "$alt/kestro.ini.alt" && gemeldet kestro.ini geblieben' "altes kestro.ini nicht behalten und genannt"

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
ziel=$(cd "$t" && HOME=$t/heim XDG_DATA_HOME=data "$quelle/scripts/installieren.sh" "$build" "$t/keiner" 2>/dev/null)
pruefen '[ "$ziel" = "$t/heim/.local/share/Kestro" ] && [ ! -e "$t/data" ]' "relatives XDG_DATA_HOME beachtet: $ziel"

# ---- An old Daten/ that is a link to a synced folder: that folder stays the
# data folder.
alt="$t/alt3/bin"
sync="$t/Synchron Ordner/Kestro"
mkdir -p "$alt" "$sync"
printf 'Buch 8a' > "$sync/Klasse8a-Englisch.dat"
ln -s "$sync" "$alt/Daten"
ini '[Verzeichnis]\r\nDaten = %s/Daten/\r\n[Notenbücher]\r\nBuch0 = %s/Daten/Klasse8a-Englisch.dat\r\n' "$alt" "$alt" > "$alt/kestro.ini"
ziel=$(installieren "$t/heim/.local/share" "$alt") || { cat "$t/meldungen"; echo "FEHLER: Installation misslungen"; exit 1; }
ini '[Verzeichnis]\r\nDaten = %s/\r\n[Notenbücher]\r\nBuch0 = %s/Klasse8a-Englisch.dat\r\n' "$sync" "$sync" > "$t/erwartet.ini"
pruefen 'cmp -s "$t/erwartet.ini" "$ziel/kestro.ini"' "Datenordner nicht der verknüpfte: $(cat -A "$ziel/kestro.ini")"
pruefen 'cmp -s "$t/erwartet.ini" "$alt/kestro.ini"' "altes kestro.ini: $(cat -A "$alt/kestro.ini")"
pruefen '[ ! -e "$ziel/Daten/Klasse8a-Englisch.dat" ]' "verknüpfter Datenordner kopiert"
pruefen 'gemeldet "$sync"' "verknüpfter Datenordner nicht genannt"

exit $fehler
