#!/bin/sh
# Passes when man formats the given page without a warning, and its NAME section gives the one
# line that whatis and apropos show.
# usage: check_man_page.sh PAGE
page=$1
avertissements=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)
if [ -n "$avertissements" ]; then
    printf 'FAILED: man warns about %s:\n%s\n' "$page" "$avertissements"
    exit 1
fi
lexgrog "$page" || {
    echo "FAILED: no NAME line in $page"
    exit 1
}
