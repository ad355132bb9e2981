#!/usr/bin/env bash
# Regenerates the example's pictures and sounds (committed, so the game runs without
# this). Needs ImageMagick and sox, which scripts/install-deps installs.
set -euo pipefail
cd "$(dirname "$0")/data"
# A light-grey brick with a darker rim: scripts tint it (pure white would be keyed out).
convert -size 48x16 xc:'#f0f0f0' -fill none -stroke '#909090' -draw 'rectangle 0,0 47,15' \
  -stroke '#c8c8c8' -draw 'line 2,13 45,13' PNG32:brick.png
sox -n -r 22050 -c 1 bounce.wav synth 0.06 sine 660 fade 0 0.06 0.04 vol 0.5
sox -n -r 22050 -c 1 brick.wav synth 0.09 square 990 fade 0 0.09 0.07 vol 0.3
sox -n -r 22050 -c 1 lost.wav synth 0.5 sine 440:110 fade 0 0.5 0.3 vol 0.5
# Eight bars of a plain arpeggio, looped by the game.
parts=()
for note in C3 E3 G3 C4 A2 C3 E3 A3 F2 A2 C3 F3 G2 B2 D3 G3; do
  sox -n -r 22050 -c 1 "/tmp/breakout-$note.wav" synth 0.25 triangle "$note" fade 0 0.25 0.1 vol 0.35
  parts+=("/tmp/breakout-$note.wav")
done
sox "${parts[@]}" "${parts[@]}" -C 0 music.ogg
rm -f /tmp/breakout-*.wav
