#!/usr/bin/env bash
# Draws the background picture of the empty main window (1280 x 960):
# a soft gradient with a sheet of squared paper, a few grades in ink and a
# pencil; then the same picture at the sizes it is shown on the usual screen
# widths (the width, three quarters of it high), so that the program decodes
# it without scaling. Needs ImageMagick. Usage: scripts/hintergrundbild.sh
set -euo pipefail
bilder="$(dirname "$0")/../resources/bilder"
ziel="$bilder/hintergrund.jpg"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# Background: pale blue at the top to warm sand at the bottom, with light rings.
convert -size 1280x960 gradient:'#e9f0f8'-'#f6e7cf' \
  -fill none -stroke '#ffffff80' -strokewidth 60 -draw "circle 1080,780 1080,1140" \
  -stroke "#ffffff60" -strokewidth 24 -draw "circle 140,900 140,1040" \
  "$tmp/grund.png"

# A sheet of squared paper with a red margin and handwritten grades.
gitter=""
for x in $(seq 0 28 560); do gitter+="line $x,0 $x,700 "; done
for y in $(seq 0 28 700); do gitter+="line 0,$y 560,$y "; done
noten=""
y=98
for n in "Deutsch   2   1-   2+   3" "Mathematik   1   2   1   2-" "Englisch   3+   2   2   1" \
         "Physik   2   2-   1   1" "Latein   4   3   3+   2"; do
  noten+="text 100,$y '$n' "
  y=$((y + 84))
done
convert -size 560x700 xc:'#fffdf7' \
  -stroke '#c9d8ea' -strokewidth 1 -draw "$gitter" \
  -stroke '#e06666' -strokewidth 2 -draw "line 84,0 84,700" \
  -stroke none -fill '#1f3f8f' -font DejaVu-Serif-Italic -pointsize 24 -draw "$noten" \
  -bordercolor '#d8d0c0' -border 1 \
  \( +clone -background '#00000060' -shadow 70x12+10+14 \) +swap -background none -layers merge +repage \
  -background none -rotate -8 \
  "$tmp/blatt.png"

# A pencil lying across the sheet.
convert -size 520x40 xc:none \
  -fill '#f2c14e' -stroke '#b8860b' -strokewidth 1 -draw "rectangle 40,6 470,34" \
  -fill '#e8a2a2' -draw "rectangle 470,6 510,34" \
  -fill '#c0c0c0' -draw "rectangle 462,6 474,34" \
  -fill '#f5deb3' -stroke '#a0826d' -draw "polygon 40,6 40,34 4,20" \
  -fill '#333333' -stroke none -draw "polygon 14,15 14,25 4,20" \
  -background none -rotate 24 \
  "$tmp/stift.png"

convert "$tmp/grund.png" \
  "$tmp/blatt.png" -geometry +610+170 -composite \
  "$tmp/stift.png" -geometry +560+690 -composite \
  -quality 88 -strip "$ziel"
echo "geschrieben: $ziel"

# The widths must match the list in app/werbung.cpp.
for breite in 800 1024 1366 1440 1600 1680 1920 2560; do
  convert "$ziel" -filter Lanczos -resize "${breite}x$((breite * 960 / 1280))!" \
    -quality 88 -sampling-factor 2x2 -strip "$bilder/hintergrund-$breite.jpg"
  echo "geschrieben: $bilder/hintergrund-$breite.jpg"
done
