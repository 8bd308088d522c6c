#!/usr/bin/env bash
# Installs a build into the program folder that Kestro runs from, outside the
# source tree, so that no rebuild, "rm -rf build" or "git clean" reaches the
# settings and books kept beside the program: ${XDG_DATA_HOME:-~/.local/share}/Kestro
# (an XDG_DATA_HOME that is no absolute path does not count, as the XDG
# base-directory rules say). Only the program's own files are written there,
# each one that differs from the build's by its bytes; kestro.ini, the data
# folder Daten/ and whatever else lies there stay as they are.
# Settings and books that an earlier version kept in the build's bin folder
# are carried over once (see uebernehmen below).
# Prints the program folder; what it carried over goes to stderr.
# Usage: scripts/installieren.sh <build folder> [<former program folder>]
#        scripts/installieren.sh --ordner   (only checks that the program folder can be written)
set -euo pipefail
# Paths and kestro.ini are bytes here, whatever the teacher's locale.
export LC_ALL=C
shopt -s nullglob dotglob

meldung() { printf '%s\n' "$@" >&2; }

if [[ ${XDG_DATA_HOME:-} == /* ]]; then
  basis=$XDG_DATA_HOME
elif [[ ${HOME:-} == /* ]]; then
  basis=$HOME/.local/share
else
  meldung "Kestro braucht einen Programmordner, doch HOME ist nicht gesetzt (oder kein absoluter Pfad)." \
    "Setzen Sie HOME (oder XDG_DATA_HOME) auf einen Ordner, in den Sie schreiben dürfen."
  exit 1
fi
ziel=$basis/Kestro
if ! mkdir -p -- "$ziel" || ! probe=$(mktemp -- "$ziel/.probe.XXXXXX"); then
  meldung "In den Programmordner $ziel kann nicht geschrieben werden." \
    "Kestro braucht dort einen Ordner, in den Sie schreiben dürfen: setzen Sie HOME (oder XDG_DATA_HOME) auf einen solchen."
  exit 1
fi
rm -f -- "$probe"
# As the program names its own folder: with every link resolved.
ziel=$(realpath -- "$ziel")
if [ "${1:?Aufruf: scripts/installieren.sh <Build-Ordner> [<alter Programmordner>] | --ordner}" = --ordner ]; then
  echo "$ziel"
  exit 0
fi
build=$1
alt=${2:-$build/bin}

# Puts the file $1 at $2 whole or not at all (a full disk, a stop): under a
# temporary name in the same folder first, then renamed. With -l, a link to $2 at $3.
ablegen() {
  if [ "$1" = -l ]; then
    shift
    ln -sfn -- "$1" "${2%/*}/.${2##*/}.kestro-neu" || exit
  else
    cp -p --remove-destination -- "$1" "${2%/*}/.${2##*/}.kestro-neu" || exit
  fi
  mv -fT -- "${2%/*}/.${2##*/}.kestro-neu" "$2" || exit
}

# The program's files, staged in the build (cmake --install judges by time,
# which a damaged file may have kept), then each one that differs replaced.
stufe=$build/programmdateien
cmake --install "$build" --prefix "$stufe" >/dev/null
while IFS= read -r -d '' teil; do
  if ! cmp -s -- "$stufe/$teil" "$ziel/$teil"; then
    [[ $teil != */* ]] || mkdir -p -- "$ziel/${teil%/*}"
    ablegen "$stufe/$teil" "$ziel/$teil"
  fi
done < <(cd "$stufe" && find . -type f -printf '%P\0')

# ---- The carry-over from a former program folder ----------------------------

zu_utf8() { printf '%s' "$1" | iconv -f CP1252 -t UTF-8 2>/dev/null; }
zu_cp1252() {
  printf '%s' "$1" | iconv -f UTF-8 -t CP1252 2>/dev/null ||
    { meldung "Der Pfad $1 kann in kestro.ini (Windows-1252) nicht geschrieben werden."; exit 1; }
}
# REPLY: $1 without the blanks around it.
blanksweg() { REPLY=${1#"${1%%[! ]*}"}; REPLY=${REPLY%"${REPLY##*[! ]}"}; }

# True when the path $1 names a place in the old folder, by its name or where its links lead.
imalten() {
  local p
  for p in "$(realpath -m -s -- "$1")" "$(realpath -m -- "$1")"; do
    [[ $p == "$altreal" || $p == "$altreal"/* || $p == "$altname" || $p == "$altname"/* ]] && return 0
  done
  return 1
}

# The place the path $1 of the old folder names once the old folder is gone:
# where it leads in the old folder, the same place in the program folder;
# where a link leads elsewhere, that place.
neuerort() {
  local r
  r=$(realpath -m -- "$1")
  [[ $r == "$altreal" || $r == "$altreal"/* ]] && r=$ziel${r#"$altreal"}
  [[ $1 == */ && $r != */ ]] && r+=/
  printf '%s' "$r"
}

# The value of key $3 in section [$2] of the settings file $1, in UTF-8, as
# the program reads it: the first section of the name, its first line of the
# key, the text after "=" up to a second one, without blanks. Returns 1 when
# the section has no such key, 2 when there is no such section.
iniwert() {
  local zeile text abschnitt= gesehen=
  [ -f "$1" ] || return 2
  while IFS= read -r zeile || [ -n "$zeile" ]; do
    text=${zeile%$'\r'}
    blanksweg "$text"
    case $REPLY in
      \[*)
        abschnitt=
        if [ -z "$gesehen" ] && [ "${text^^}" = "[${2^^}]" ]; then abschnitt=1 gesehen=1; fi
        continue ;;
      \;*) continue ;;
    esac
    [ -n "$abschnitt" ] && [[ $text == *=* ]] || continue
    blanksweg "${text%%=*}"
    [ "${REPLY^^}" = "${3^^}" ] || continue
    REPLY=${text#*=}
    blanksweg "${REPLY%%=*}"
    zu_utf8 "$REPLY"
    return 0
  done < "$1"
  [ -n "$gesehen" ] && return 1
  return 2
}

# The settings file $1 (none: an empty one) written to $2 with every path that
# names a place in the old folder changed to the place it names now (see
# neuerort); with $3, the data folder set to $3 where the program would set
# it. With $4, each such place in the old folder is carried over first.
iniumschreiben() {
  local quelle=$1 ausgabe=$2 daten= mittragen=${4:-} stand=0
  local zeile text cr abschnitt= gesehen= vorn rest wert neu u
  if [ -n "${3:-}" ]; then
    daten=$(zu_cp1252 "$3")
    # 0: the line to set is still to come, 1: its section lacks it, 2: there is no section
    iniwert "$quelle" Verzeichnis Daten >/dev/null || stand=$?
  fi
  [ -f "$quelle" ] || quelle=/dev/null
  {
    while IFS= read -r zeile || [ -n "$zeile" ]; do
      text=${zeile%$'\r'}
      cr=${zeile:${#text}}
      blanksweg "$text"
      case $REPLY in
        \[*)
          abschnitt=
          if [ -z "$gesehen" ] && [ "${text^^}" = "[VERZEICHNIS]" ]; then abschnitt=1 gesehen=1; fi
          printf '%s%s\n' "$text" "$cr"
          # The program puts a key that its section lacks right after the section line.
          if [ -n "$abschnitt" ] && [ -n "$daten" ] && [ $stand = 1 ]; then printf 'Daten = %s\r\n' "$daten"; fi
          continue ;;
        \;*) printf '%s%s\n' "$text" "$cr"; continue ;;
      esac
      if [[ $text == *=* ]]; then
        vorn=${text%%=*}
        rest=${text#*=}
        blanksweg "${rest%%=*}"
        wert=$REPLY
        neu=$wert
        blanksweg "$vorn"
        if [ -n "$abschnitt" ] && [ -n "$daten" ] && [ $stand = 0 ] && [ "${REPLY^^}" = DATEN ]; then
          neu=$daten
          stand=3
        elif [[ $wert == /* ]] && u=$(zu_utf8 "$wert") && imalten "$u"; then
          [ -z "$mittragen" ] || tragen "$u"
          neu=$(zu_cp1252 "$(neuerort "$u")")
        fi
        # Written as the program writes a key: its key part as the file spells it.
        if [ "$neu" != "$wert" ]; then text="${vorn%"${vorn##*[! ]}"} = $neu${rest#"${rest%%=*}"}"; fi
      fi
      printf '%s%s\n' "$text" "$cr"
    done < "$quelle"
    if [ -n "$daten" ] && [ $stand = 2 ]; then printf '\r\n[Verzeichnis]\r\nDaten = %s\r\n' "$daten"; fi
  } > "$ausgabe"
}

bleibt() {
  meldung "  im alten Ordner geblieben, da der Programmordner schon eine Datei dieses Namens hat: $1"
}

# True when the file $1 holds the first bytes of $2 and no more: a copy an
# earlier install left cut short (a full disk). A book the teacher saved since
# is written whole and is no such part.
abgeschnitten() {
  local groesse
  groesse=$(stat -c %s -- "$1") || return 1
  [ "$groesse" -lt "$(stat -c %s -- "$2")" ] && cmp -s -n "$groesse" -- "$1" "$2"
}

# One entry $1 of the old folder (a file, folder or link, never followed) to
# $2, shown as $3; never over one that is there. A link is carried as a link
# to the place it leads to (see neuerort), and that place with it where it
# lies in the old folder. Sets hinein when the folder $1 is to be filled.
eintrag() {
  local q=$1 n=$2 wohin
  hinein=
  if [ -L "$q" ]; then
    wohin=$(neuerort "$q")
    [ -L "$n" ] && [ "$(readlink -- "$n")" = "$wohin" ] && return 0
    if [ -e "$n" ] || [ -L "$n" ]; then bleibt "$3"; return 0; fi
    ablegen -l "$wohin" "$n"
    meldung "  übernommen: $3 (Verknüpfung auf $wohin)"
    tragen "$q"
    hinein=
  elif [ -d "$q" ]; then
    if [ -d "$n" ] && [ ! -L "$n" ]; then hinein=1; return 0; fi
    if [ -e "$n" ] || [ -L "$n" ]; then bleibt "$3"; return 0; fi
    mkdir -- "$n" || exit
    hinein=1
  elif [ -f "$q" ]; then
    [ -f "$n" ] && [ ! -L "$n" ] && cmp -s -- "$q" "$n" && return 0
    if [ -f "$n" ] && [ ! -L "$n" ] && abgeschnitten "$n" "$q"; then
      ablegen "$q" "$n"
      meldung "  vervollständigt (eine frühere Installation hatte nur einen Teil kopiert): $3"
      return 0
    fi
    if [ -e "$n" ] || [ -L "$n" ]; then bleibt "$3"; return 0; fi
    ablegen "$q" "$n"
    meldung "  übernommen: $3"
  fi
}

# The folder $1 of the old folder into $2, shown as $3; the lock files of a
# copy that ran there stay behind.
baum() {
  local e name
  for e in "$1"/*; do
    name=${e##*/}
    [[ $name == *.lock ]] && continue
    eintrag "$e" "$2/$name" "$3/$name"
    if [ -n "$hinein" ]; then baum "$e" "$2/$name" "$3/$name"; fi
  done
}

# Carries the place that the path $1 leads to, where it lies in the old
# folder (elsewhere the books stay where they are), each place once.
declare -A getragen=()
hinein=
tragen() {
  local r k
  r=$(realpath -m -- "$1")
  [[ $r == "$altreal"/* ]] && [ -e "$r" ] || return 0
  for k in "${!getragen[@]}"; do
    [[ $r == "$k" || $r == "$k"/* ]] && return 0
  done
  getragen[$r]=1
  k=${r#"$altreal"/}
  if ! mkdir -p -- "$(dirname -- "$ziel/$k")" 2>/dev/null; then bleibt "$k"; return 0; fi
  eintrag "$r" "$ziel/$k" "$k"
  if [ -n "$hinein" ]; then baum "$r" "$ziel/$k" "$k"; fi
}

# Settings and books of the former program folder $alt, carried over once:
# each file whole or not at all, never over one that is there (those are
# named), every path of kestro.ini that names the old folder changed to the
# same place in the program folder, and a link followed to where it leads. Its
# own kestro.ini then names the program folder's settings and data folder, so
# that a start from there works on the teacher's books, not on the stale
# copies; the mark written last keeps every later install from carrying over
# again (a book deleted since never comes back). A carry-over that stopped
# has no mark and is finished by the next install.
uebernehmen() {
  local daten neu="$ziel/.kestro.ini.kestro-neu" bisher
  meldung "Übernahme aus $altname nach $ziel:"
  trap 'meldung "Die Übernahme ist abgebrochen; die nächste Installation vollendet sie."' EXIT
  # The data folder the old program used: the one kestro.ini names where it exists.
  if daten=$(iniwert "$alt/kestro.ini" Verzeichnis Daten) && [ -d "$daten" ]; then :; else daten=$altreal/Daten/; fi
  tragen "$altreal/Daten"
  if imalten "$daten"; then
    tragen "$daten"
    daten=$(neuerort "$daten")
  fi
  iniumschreiben "$alt/kestro.ini" "$neu" "$daten" tragen
  if [ ! -e "$ziel/kestro.ini" ]; then
    mv -fT -- "$neu" "$ziel/kestro.ini"
    if [ -e "$alt/kestro.ini" ]; then meldung "  übernommen: kestro.ini"; fi
  elif cmp -s -- "$neu" "$ziel/kestro.ini"; then
    rm -f -- "$neu" # carried over by a run that stopped after it
  else
    rm -f -- "$neu"
    if [ -e "$alt/kestro.ini" ]; then
      bleibt "kestro.ini (das alte bleibt dort als kestro.ini.alt)"
      ablegen "$alt/kestro.ini" "$alt/kestro.ini.alt"
    fi
    iniumschreiben "$ziel/kestro.ini" "$neu" "" tragen
    if cmp -s -- "$neu" "$ziel/kestro.ini"; then rm -f -- "$neu"; else mv -fT -- "$neu" "$ziel/kestro.ini"; fi
  fi
  # The old kestro.ini: the program folder's, naming the data folder that the program uses.
  if bisher=$(iniwert "$ziel/kestro.ini" Verzeichnis Daten) && [ -d "$bisher" ]; then
    daten=$bisher
  else
    daten=$ziel/Daten/
    mkdir -p -- "$daten"
  fi
  iniumschreiben "$ziel/kestro.ini" "$alt/.kestro.ini.kestro-neu" "$daten"
  mv -fT -- "$alt/.kestro.ini.kestro-neu" "$alt/kestro.ini"
  printf 'Die Einstellungen und Bücher aus diesem Ordner sind nach %s übernommen.\n' "$ziel" > "$alt/$uebernommen"
  trap - EXIT
  meldung "Datenordner: $daten" \
    "Das kestro.ini in $altname nennt jetzt diesen Datenordner; von dort wird nichts mehr übernommen."
}

uebernommen=kestro-uebernommen.txt
if altreal=$(realpath -e -- "$alt" 2>/dev/null) && [ "$altreal" != "$ziel" ] && [ ! -e "$alt/$uebernommen" ] &&
   { [ -e "$alt/kestro.ini" ] || [ -e "$alt/Daten" ] || [ -L "$alt/Daten" ]; }; then
  altname=$(realpath -m -s -- "$alt")
  uebernehmen
fi
echo "$ziel"
