#!/usr/bin/env bash
# Renders the logo (our own shield artwork) from its one source, assets/icon.svg
# (the scalable theme icon): assets/icon.png, the app's logo image and the
# 512 px theme icon, and the smaller theme icon sizes (hicolor). One source,
# so the scalable icon and the PNGs look the same: the shield filled with the
# brand gradient from top left to bottom right, a faint light facet and a
# check mark. Needs rsvg-convert (Debian: librsvg2-bin) and ImageMagick.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
assets="$here/../../assets"
rsvg-convert --width 512 --height 512 "$assets/icon.svg" -o "$assets/icon.png"
# The sizes the desktop's icon theme installs (hicolor), from the large one.
for size in 16 24 32 48 64 128 256; do
    convert "$assets/icon.png" -filter Lanczos -resize "${size}x${size}" -depth 8 \
        -define png:color-type=6 "$assets/icons/icon-$size.png"
done
