#!/usr/bin/env bash
# Regenerates the demo game's images (ImageMagick) and sounds (sox).
set -euo pipefail
cd "$(dirname "$0")/data"

# Sky gradient with soft hills; no pure white, which the runtime keys out as transparent.
convert -size 320x240 gradient:'#3a6ea5-#a8d0e6' \
  -fill '#4f8a3c' -draw 'ellipse 60,250 140,70 0,360' \
  -fill '#3f7a30' -draw 'ellipse 250,260 160,80 0,360' \
  -strip background.png
# A round pebble with a highlight.
convert -size 64x64 xc:none -fill '#7b7f86' -draw 'ellipse 32,34 28,24 0,360' \
  -fill '#a4a9b0' -draw 'ellipse 24,26 10,7 0,360' -strip pebble.png
# The hero faces right, so a mirrored copy visibly faces left.
convert -size 64x64 xc:none -fill '#e0a020' -draw 'ellipse 28,36 22,20 0,360' \
  -fill '#f0c040' -draw 'ellipse 42,22 14,12 0,360' \
  -fill '#d05010' -draw 'polygon 54,20 63,24 54,28' \
  -fill black -draw 'circle 46,19 46,21' -strip hero.png

sox -n -r 22050 -c 1 click.ogg synth 0.06 square 880 fade 0 0.06 0.04 vol 0.4
sox -n -r 22050 -c 1 -b 16 chime.wav synth 0.6 sine 1320 sine 1760 fade 0 0.6 0.5 vol 0.5
