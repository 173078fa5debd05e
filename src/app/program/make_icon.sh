#!/usr/bin/env bash
# Draws the program's icon (install.ico: 16, 32 and 48 pixels) with
# ImageMagick: a blue floppy disk with a yellow arrow pointing into it.
# The sizes are kept with a palette and a transparency mask, which every
# Windows shows: 16 colours for the small ones, 256 for the large one, at a
# third of the room of true colour with alpha. install.exe has to fit on a
# floppy beside its script.
# Run it again after changing the drawing; the build uses the .ico as it is.
set -euo pipefail
cd "$(dirname "$0")"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for size in 16 32 48; do
    convert -size 48x48 xc:none \
        -fill '#1f3f9f' -stroke '#0a1a4a' -strokewidth 2 -draw 'roundrectangle 4,8 44,46 4,4' \
        -fill '#e8e8f0' -stroke none -draw 'rectangle 12,8 36,22' \
        -fill '#1f3f9f' -draw 'rectangle 28,10 33,20' \
        -fill '#c8c8d8' -draw 'rectangle 10,30 38,46' \
        -fill '#ffd21f' -stroke '#7a5a00' -strokewidth 1.5 \
        -draw 'polygon 19,0 29,0 29,26 36,26 24,40 12,26 19,26' \
        -resize "${size}x${size}" "$work/icon-$size.png"
done
convert +dither \( "$work/icon-16.png" -colors 15 \) \( "$work/icon-32.png" -colors 15 \) \
    \( "$work/icon-48.png" -colors 255 \) -type PaletteAlpha install.ico
