#!/usr/bin/env bash
# Records the read-aloud sounds of the grade book in a female ("Frau") and a
# male ("Mann") German voice: the points 0 to 15, "leer" for an empty cell,
# the separators between columns ("ns") and pupils ("nz") and the end ("f").
# Mono, 16 kHz, 16 bit, silence trimmed, so that all of them stay small.
# Needs espeak-ng and sox. Usage: scripts/vorlesedateien.sh
set -euo pipefail
ziel="$(dirname "$0")/../resources/vorlesen"
mkdir -p "$ziel"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

zahlen=(null eins zwei drei vier fünf sechs sieben acht neun zehn elf zwölf dreizehn vierzehn fünfzehn)
declare -A woerter=([leer]="leer" [ns]="nächste Spalte" [nz]="nächster Schüler" [f]="fertig")
for i in "${!zahlen[@]}"; do woerter[$i]="${zahlen[$i]}"; done

# Voice variant and pitch of each prefix.
declare -A stimme=([Frau]="de+f3" [Mann]="de+m3")
declare -A hoehe=([Frau]=60 [Mann]=40)

for praefix in Frau Mann; do
  for name in "${!woerter[@]}"; do
    espeak-ng -v "${stimme[$praefix]}" -p "${hoehe[$praefix]}" -s 185 -w "$tmp/roh.wav" "${woerter[$name]}"
    # Trim the silence at both ends, keep a short pause after the word.
    sox "$tmp/roh.wav" -r 16000 -c 1 -b 16 "$ziel/$praefix$name.wav" \
      silence 1 0.01 1% reverse silence 1 0.01 1% reverse pad 0 0.06 norm -1
  done
done
du -ch "$ziel"/*.wav | tail -1
