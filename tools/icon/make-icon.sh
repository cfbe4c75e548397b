#!/usr/bin/env bash
# Renders the logo (our own shield artwork) to assets/icon.png: the shield
# shape (shape.svg) filled with the brand gradient from top left to bottom
# right, a faint light facet (facet.svg) and a check mark (marks.svg) on top.
# assets/icon.svg is the same artwork in one file, for the scalable theme icon.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
convert -size 512x512 xc: -sparse-color Barycentric '0,0 #059669 512,0 #10B981 512,512 #14B8A6' "$work/fill.png"
convert -density 96 "$here/shape.svg" -alpha off -colorspace gray "$work/mask.png"
convert "$work/fill.png" "$work/mask.png" -alpha off -compose CopyOpacity -composite "$work/shield.png"
convert -background none -density 96 "$here/facet.svg" -channel A -evaluate multiply 0.16 +channel "$work/facet.png"
convert -background none -density 96 "$here/marks.svg" "$work/marks.png"
convert "$work/shield.png" "$work/facet.png" -compose Over -composite \
    "$work/marks.png" -compose Over -composite -depth 8 -define png:color-type=6 "$here/../../assets/icon.png"
# The sizes the desktop's icon theme installs (hicolor), from the large one.
for size in 16 24 32 48 64 128 256; do
    convert "$here/../../assets/icon.png" -filter Lanczos -resize "${size}x${size}" -depth 8 \
        -define png:color-type=6 "$here/../../assets/icons/icon-$size.png"
done
