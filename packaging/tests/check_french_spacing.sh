#!/bin/sh
# Passes when no French text of the given files (manual pages, gzipped or not, the metainfo, the
# desktop entry) has a plain space, where a line could break, before : ; ! ? or inside « »: French
# sets a non-breaking one there, written "\ " in a manual page and &#160; in XML. The manual pages'
# comment lines are English and left out.
# usage: check_french_spacing.sh FILE...
echec=0
for fichier in "$@"; do
    fautes=$(zcat -f "$fichier" | LC_ALL=C.UTF-8 grep -nE '(^|[^\\]) [:;!?»]|« ' |
        grep -v '^[0-9]*:\.\\"')
    if [ -n "$fautes" ]; then
        printf 'FAILED: a breakable space in %s:\n%s\n' "$fichier" "$fautes"
        echec=1
    fi
done
exit $echec
