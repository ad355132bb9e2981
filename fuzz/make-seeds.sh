#!/usr/bin/env bash
# Regenerates the seed corpora committed beside the fuzz targets: the image test
# fixtures, and small hand-written texts and byte sequences. The outputs are
# committed; run this again only to change the set. Inputs found by fuzzing that
# became regression tests are kept in the folders too (named regression-*) and are
# left alone here.
set -euo pipefail
cd "$(dirname "$0")"
images=../tests/vesk/graphics/data

seed() {  # seed FOLDER NAME BYTES(printf format)
  mkdir -p "$1"
  printf -- "$3" > "$1/$2"
}

rm -f image_load/seed-* image_colorkey/seed-* kvdata/seed-* flags/seed-* input_stream/seed-* \
  gl_enum/seed-* vesk_parse/seed-* fancy_text/seed-*
mkdir -p image_load image_colorkey

for f in "$images"/*.bmp "$images"/*.gif "$images"/*.jpg "$images"/*.png "$images"/*.tga; do
  cp "$f" "image_load/seed-$(basename "$f")"
done

# The colour-keyed load takes its key from the last bytes, read backwards: for each
# of red, green and blue a flag byte (odd: the next byte / 255) and the byte; then a
# flag byte (odd: tolerance from the next two bytes, big-endian, modulo 802, minus 1).
key_white_30='\x1f\x00\x01\xff\x01\xff\x01\xff\x01'
key_black_0='\x01\x00\x01\x00\x01\x00\x01\x00\x01'
for f in bmp1.bmp bmp4.bmp bmp8.bmp bmp8-rle.bmp bmp16-565.bmp bmp24.bmp bmp24-narrow.bmp \
  jpeg-baseline.jpg jpeg-subsampled.jpg tga24.tga tga24-rle.tga; do
  { cat "$images/$f"; printf "$key_white_30"; } > "image_colorkey/seed-white-$f"
done
for f in bmp24.bmp tga24-rle.tga jpeg-progressive.jpg gif.gif png-rgb.png; do
  { cat "$images/$f"; printf "$key_black_0"; } > "image_colorkey/seed-black-$f"
done

seed kvdata seed-example 'name {\n  key=value\n  other=first line\n  other=second line\n}\n'
seed kvdata seed-two 'one {\nx=1\n}\n# between\n\ntwo {\n  a b=c d   # comment\n  =k\n  bare\n}\n'
seed kvdata seed-crlf 'unit {\r\n\tkey = value\r\nkey=\r\n}\r\n'
seed kvdata seed-open 'unit {\nkey=value\n'
seed kvdata seed-bad-header 'unit{\n}\n'

seed flags seed-all 'verbose\ntitle=hello world # comment\nwidth=800\nscale=2.5\n'
seed flags seed-no '  noverbose\n--width=-3\ntitle=\n# only a comment\n\r\n'
seed flags seed-values 'verbose=true\nverbose=false\nwidth=99999999999\nscale=1e40\n'
seed flags seed-unknown 'report=false\n'

# Stream data first, then the operations, read from the end: the last two bytes
# give the data length (modulo 4097).
seed input_stream seed-string '\x03\x00abc\x05\x00hello\xff\xff\x07\x07\x00\x01\x07\x00\x00\x0c'
seed input_stream seed-reads '0123456789abcdef\x00\x01\x02\x03\x04\x05\x06\x07\x08\x00\x10'
seed input_stream seed-skips 'ABCDEFGH\x05\x03\x05\xf0\x06\x00\x01\x02\x05\x08\x00\x08'

seed gl_enum seed-bits 'COLOR_BUFFER_BIT,DEPTH_BUFFER_BIT'
seed gl_enum seed-one 'TEXTURE_2D'
seed gl_enum seed-commas ',,FRONT_AND_BACK,'
seed gl_enum seed-unknown 'NOT_A_NAME,LINES'

# Text first; the last two bytes choose the base (below 128: odd 10, even 16) and
# whether leading zeros are allowed.
seed vesk_parse seed-int '-2147483648\x01\x01'
seed vesk_parse seed-hex 'ff\x00\x00'
seed vesk_parse seed-char "'A'\x01\x01"
seed vesk_parse seed-float '0.5\x01\x01'
seed vesk_parse seed-pointer '1a2B\x00\x00'
seed vesk_parse seed-bool 'true\x01\x01'
seed vesk_parse seed-base36 'zz\x01\xa6'

# Text first; the last byte chooses the line width (modulo 125, minus 4).
t=$'\x01'
seed fancy_text seed-plain 'hello world, a longer line that must be broken somewhere\n\nend\x28'
seed fancy_text seed-tags "${t}B${t}bold${t}/B${t} ${t}Cff0000${t}red ${t}C00ff0080${t}half ${t}S1.5${t}big${t}J0${t}left\x1e"
seed fancy_text seed-font "${t}F1f00${t}in the font ${t}IU${t}under lined${t}/I/U${t}\n\x10"
seed fancy_text seed-words 'abcdefghijklmnop qrstuvwxyz-abcdefghij   spaces    \x0c'
seed fancy_text seed-bad "open ${t}B\x30"
