#!/usr/bin/env bash
# Installs a build into the program folder that Kestro runs from, outside the
# source tree, so that no rebuild, "rm -rf build" or "git clean" reaches the
# settings and books kept beside the program: ${XDG_DATA_HOME:-~/.local/share}/Kestro
# (an XDG_DATA_HOME that is no absolute path does not count, as the XDG
# base-directory rules say). Only the program's own files are written there,
# each one that differs from the build's by its bytes; kestro.ini, the data
# folder Daten/ and whatever else lies there stay as they are. Settings and
# books that an earlier version kept in the build's bin folder are copied
# over, never over a file that is there. Prints the program folder.
# Usage: scripts/installieren.sh <build folder> [<former program folder>]
#        scripts/installieren.sh --ordner   (only checks that the program folder can be written)
set -euo pipefail
# Paths and kestro.ini are bytes here, whatever the teacher's locale.
export LC_ALL=C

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
if [ "${1:?Aufruf: scripts/installieren.sh <Build-Ordner> [<alter Programmordner>] | --ordner}" = --ordner ]; then
  echo "$ziel"
  exit 0
fi
build=$1
alt=${2:-$build/bin}

# Puts the file $1 at $2 whole or not at all (a full disk, a stop): under a
# temporary name in the same folder first, then renamed.
ablegen() {
  cp -p --remove-destination -- "$1" "${2%/*}/.${2##*/}.kestro-neu" || exit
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

# kestro.ini names its data folder by its full path. Where that is the former
# folder's own Daten/, the line is left out: the program then takes the
# Daten/ beside itself, where the books are copied, and names it anew.
if [ -f "$alt/kestro.ini" ] && [ ! -e "$ziel/kestro.ini" ]; then
  altdaten=$(realpath -m "$alt/Daten")
  abschnitt=
  while IFS= read -r zeile || [ -n "$zeile" ]; do
    text=${zeile%$'\r'}
    case $text in \[*\]) abschnitt=$text ;; esac
    if [ "$abschnitt" = "[Verzeichnis]" ] && [[ $text =~ ^Daten[[:space:]]*=[[:space:]]*(.*)$ ]]; then
      # The file is Windows-1252, like every path in it.
      wert=$(printf '%s' "${BASH_REMATCH[1]}" | iconv -f CP1252 -t UTF-8 2>/dev/null || true)
      [ -n "$wert" ] && [ "$(realpath -m "$wert")" = "$altdaten" ] && continue
    fi
    printf '%s\n' "$zeile"
  done < "$alt/kestro.ini" > "$ziel/kestro.ini.neu"
  mv "$ziel/kestro.ini.neu" "$ziel/kestro.ini"
fi

# The books, each copied where none of its name lies yet; the lock files of a
# copy that ran there stay behind.
if [ -d "$alt/Daten" ]; then
  (cd "$alt/Daten" && find . -mindepth 1 \( -type d -o -type f \) ! -name '*.lock' -print0) |
    while IFS= read -r -d '' teil; do
      if [ -d "$alt/Daten/$teil" ]; then
        mkdir -p "$ziel/Daten/$teil"
      elif [ ! -e "$ziel/Daten/$teil" ]; then
        mkdir -p "$(dirname "$ziel/Daten/$teil")"
        cp -p "$alt/Daten/$teil" "$ziel/Daten/$teil"
      fi
    done
fi
echo "$ziel"
