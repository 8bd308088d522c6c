#!/bin/sh
# Draws the settings dialog's animation strip (resources/bilder/animation20.png):
# eight square frames side by side in which a sheet travels from a screen to
# a handheld. Needs ImageMagick; the strip is kept in the repository.
set -e
ziel=$(dirname "$0")/../resources/bilder/animation20.png
tmp=$(mktemp -d)
for i in 0 1 2 3 4 5 6 7; do
  x=$((8 + i * 3))
  convert -size 48x48 xc:white \
    -fill '#d8e4f0' -stroke '#20406a' -draw 'rectangle 1,12 17,28' -draw 'line 9,28 9,33' -draw 'line 4,34 14,34' \
    -fill '#303030' -stroke '#101010' -draw 'roundrectangle 34,9 46,39 3,3' -fill '#a8d8a0' -draw 'rectangle 36,13 44,32' \
    -fill '#fffbe0' -stroke '#806000' -draw "rectangle $x,15 $((x + 7)),24" \
    -draw "line $((x + 2)),18 $((x + 5)),18" -draw "line $((x + 2)),21 $((x + 5)),21" \
    -depth 8 "$tmp/b$i.png"
done
convert "$tmp"/b0.png "$tmp"/b1.png "$tmp"/b2.png "$tmp"/b3.png "$tmp"/b4.png "$tmp"/b5.png "$tmp"/b6.png "$tmp"/b7.png \
  +append -depth 8 "$ziel"
rm -rf "$tmp"
