#!/usr/bin/env bash
# Tests that start at the same moment each get an X server and a window
# manager of their own (tests/mit_openbox.sh), and a test's exit code (77:
# skipped) comes back unchanged.
set -u
skript="$(dirname "$0")/mit_openbox.sh"
for p in Xvfb openbox xauth xprop; do
  command -v $p >/dev/null 2>&1 || { echo "$p fehlt: Test übersprungen"; exit 77; }
done
ordner=$(mktemp -d "${TMPDIR:-/tmp}/kestro-xtest.XXXXXX") || exit 1
trap 'rm -rf "$ordner"' EXIT

zahl=16
for i in $(seq $zahl); do
  # Each reports its display and the window manager that holds its screen.
  "$skript" sh -c 'echo "$DISPLAY $(xprop -root _NET_SUPPORTING_WM_CHECK)"' >"$ordner/$i.aus" 2>"$ordner/$i.err" &
done
fehler=0
for i in $(seq $zahl); do
  wait -n || { echo "Ein Start ist misslungen:"; fehler=1; }
done
cat "$ordner"/*.err
for i in $(seq $zahl); do
  grep -q "window id" "$ordner/$i.aus" || { echo "Start $i ohne Fenstermanager"; fehler=1; }
done
anzeigen=$(cut -d' ' -f1 "$ordner"/*.aus | sort -u | wc -l)
[ "$anzeigen" -eq $zahl ] || { echo "$zahl Starts auf nur $anzeigen Anzeigen"; fehler=1; }

for code in 0 3 77; do
  "$skript" sh -c "exit $code" >/dev/null 2>&1
  erhalten=$?
  [ $erhalten -eq $code ] || { echo "Code $code kam als $erhalten zurück"; fehler=1; }
done
exit $fehler
