#!/usr/bin/env bash
# Regenerates the decoder fixtures with ImageMagick: small files of every kind the
# loader reads, each with FILE.rgba beside it, ImageMagick's own decode of FILE as
# 8-bit RGBA rows, top row first. The outputs are committed so that the tests need
# no ImageMagick; run this again only to change the set.
set -euo pipefail
cd "$(dirname "$0")"
command -v convert >/dev/null || { echo "make-images: ImageMagick's convert is missing" >&2; exit 1; }

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# Two deterministic 13 x 7 sources (odd sizes exercise row padding and the
# power-of-two padding): one opaque, one with four alpha levels.
convert -size 13x7 xc: -channel R -fx 'i/(w-1)' -channel G -fx 'j/(h-1)' \
  -channel B -fx '((i*7+j*3)%11)/10' +channel -depth 8 "$tmp/rgb.png"
convert "$tmp/rgb.png" -alpha set -channel A -fx '((i+j)%4)/3' +channel -depth 8 "$tmp/rgba.png"
# A 3 x 2 source for the 24-bit BMP whose rows carry 3 bytes of padding.
convert -size 3x2 xc: -channel R -fx 'i/2' -channel G -fx 'j' -channel B -fx '0.5' +channel \
  -depth 8 "$tmp/narrow.png"

rm -f ./*.bmp ./*.gif ./*.jpg ./*.tga ./*.png ./*.rgba

make() {  # make SOURCE [convert options...] OUTPUT
  local src=$1
  shift
  # No time stamps, so that running the script again changes nothing.
  convert "$tmp/$src" -define png:exclude-chunk=date,time "$@"
}

# BMP
make rgb.png -colors 2 -compress none BMP3:bmp1.bmp
make rgb.png -colors 16 -compress none BMP3:bmp4.bmp
make rgb.png -colors 200 -compress none BMP3:bmp8.bmp
make rgb.png -colors 200 -compress RLE BMP3:bmp8-rle.bmp
make rgb.png -type truecolor BMP3:bmp24.bmp
make rgb.png -type truecolor bmp24-v5.bmp
make narrow.png -type truecolor BMP3:bmp24-narrow.bmp
make rgba.png -define bmp3:alpha=true BMP3:bmp32.bmp
make rgba.png -type truecoloralpha bmp32-bitfields.bmp
make rgb.png -type truecolor -define bmp:subtype=RGB555 bmp16-555.bmp
make rgb.png -type truecolor -define bmp:subtype=RGB565 bmp16-565.bmp

# GIF
make rgb.png -colors 5 gif.gif
make rgb.png -interlace GIF gif-interlaced.gif
make rgba.png gif-transparent.gif
make rgba.png -interlace GIF gif-transparent-interlaced.gif

# JPEG
make rgb.png -quality 90 -sampling-factor 1x1 jpeg-baseline.jpg
make rgb.png -quality 90 -sampling-factor 2x2 jpeg-subsampled.jpg
make rgb.png -quality 90 -interlace JPEG jpeg-progressive.jpg
make rgb.png -colorspace gray jpeg-gray.jpg
make rgb.png -colorspace cmyk jpeg-cmyk.jpg

# TGA (ImageMagick writes bottom-up rows unless told otherwise)
make rgb.png -type truecolor -compress none tga24.tga
make rgb.png -type truecolor -compress RLE tga24-rle.tga
make rgb.png -type truecolor -compress none -orient TopLeft tga24-topdown.tga
make rgba.png -type truecoloralpha -compress none tga32.tga
make rgba.png -type truecoloralpha -compress RLE tga32-rle.tga

# PNG
make rgb.png PNG24:png-rgb.png
make rgba.png PNG32:png-rgba.png
make rgb.png -depth 16 PNG48:png-rgb16.png
make rgba.png -depth 16 PNG64:png-rgba16.png
make rgb.png -colors 16 PNG8:png-palette.png
make rgba.png PNG8:png-palette-trns.png
make rgb.png -colorspace gray -type grayscale -depth 8 png-gray8.png
make rgb.png -colorspace gray -type grayscale -depth 2 png-gray2.png
make rgba.png -colorspace gray -type grayscalealpha -depth 8 png-gray-alpha.png
make rgba.png -interlace PNG PNG32:png-interlaced.png

for f in *.bmp *.gif *.jpg *.tga *.png; do
  convert "$f" -depth 8 "RGBA:$f.rgba"
done
ls -l
