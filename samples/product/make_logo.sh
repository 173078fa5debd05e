#!/usr/bin/env bash
# Draws the sample product's animated logo (logo.gif, 120 x 64 pixels, four
# frames) with ImageMagick. Run it again after changing the drawing.
set -euo pipefail
cd "$(dirname "$0")"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
colours=('#ffd21f' '#ff8c1f' '#ff4f4f' '#ff8c1f')
for i in 0 1 2 3; do
    convert -size 120x64 xc:'#10306f' \
        -fill "${colours[$i]}" -draw "circle 24,32 24,$((16 + 2 * i))" \
        -fill white -font DejaVu-Sans-Bold -pointsize 15 -draw 'text 44,30 "Sample"' \
        -pointsize 11 -draw 'text 46,46 "Product"' "$work/frame$i.gif"
done
convert -delay 25 -loop 0 "$work"/frame*.gif -layers Optimize logo.gif
