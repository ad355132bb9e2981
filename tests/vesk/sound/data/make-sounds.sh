#!/usr/bin/env bash
# Regenerates the small test sounds with sox.
set -euo pipefail
cd "$(dirname "$0")"
sox -n -r 22050 -c 1 -b 16 tone.wav synth 0.25 sine 440 vol 0.5
sox -n -r 22050 -c 1 tone.ogg synth 0.25 sine 660 vol 0.5
head -c 600 tone.wav > truncated.wav
printf 'this is not a sound file at all' > junk.wav
