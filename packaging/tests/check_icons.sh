#!/bin/sh
# Passes when the icon theme folder given holds Grenalo's icon as a PNG of the right size in
# pixels at each size the desktops look for, and as a scalable SVG.
# usage: check_icons.sh ICONS_FOLDER (share/icons of an installed tree)
hicolor=$1/hicolor
echec=0
for cote in 16 24 32 48 64 128 256; do
    png=$hicolor/${cote}x${cote}/apps/grenalo.png
    if [ ! -f "$png" ]; then
        echo "FAILED: missing $png"
        echec=1
        continue
    fi
    # The signature's bytes 2 to 4 read "PNG"; the header's width and height follow at 16.
    signature=$(od -An -c -j1 -N3 "$png" | tr -d ' ')
    set -- $(od -An -tu1 -j16 -N8 "$png")
    largeur=$(($1 * 16777216 + $2 * 65536 + $3 * 256 + $4))
    hauteur=$(($5 * 16777216 + $6 * 65536 + $7 * 256 + $8))
    echo "$png: $signature ${largeur}x$hauteur"
    if [ "$signature" != PNG ] || [ "$largeur" -ne "$cote" ] || [ "$hauteur" -ne "$cote" ]; then
        echo "FAILED: $png is not a ${cote}x$cote PNG"
        echec=1
    fi
done
svg=$hicolor/scalable/apps/grenalo.svg
if ! grep -q '<svg' "$svg" 2>/dev/null; then
    echo "FAILED: $svg is missing or no SVG"
    echec=1
fi
exit $echec
