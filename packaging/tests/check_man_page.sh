#!/bin/sh
# Passes when man formats the given page without a warning, its NAME section gives the one line
# that whatis and apropos show, and, when a program is given, the page names every option that
# the program's --help lists.
# usage: check_man_page.sh PAGE [PROGRAM]
page=$1
programme=$2
avertissements=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)
if [ -n "$avertissements" ]; then
    printf 'FAILED: man warns about %s:\n%s\n' "$page" "$avertissements"
    exit 1
fi
lexgrog "$page" || {
    echo "FAILED: no NAME line in $page"
    exit 1
}
[ -n "$programme" ] || exit 0
texte=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -E UTF-8 -l "$page" 2>/dev/null)
options=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$programme" --help </dev/null |
    grep -oE -- '(^|[ ,[])--?[a-z][a-z-]*' | grep -oE -- '--?[a-z][a-z-]*' | sort -u)
[ -n "$options" ] || {
    echo "FAILED: $programme --help lists no option"
    exit 1
}
echec=0
for option in $options; do
    if ! printf '%s\n' "$texte" | grep -qF -- "$option"; then
        echo "FAILED: $page does not name $option, which $programme --help lists"
        echec=1
    fi
done
echo "options named: $(echo $options)"
exit $echec
