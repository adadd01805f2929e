#!/bin/sh
# Passes when the installed MIME type, compiled alone by update-mime-database into a new folder,
# makes Qt's database name a saved game application/x-grenalo, by its .grenalo name and, under
# another name, by its first line; another text is not taken for one.
# usage: check_mime_type.sh INSTALLED_XML PROBE
set -e
xml=$1
sonde=$2
dossier=$(mktemp -d)
trap 'rm -rf "$dossier"' EXIT
mkdir -p "$dossier/share/mime/packages" "$dossier/parties"
cp "$xml" "$dossier/share/mime/packages/"
update-mime-database "$dossier/share/mime" 2>/dev/null
printf 'Grenalo partie 1\nmode: deux personnes\ncommencer: oui\nprofondeur: 8\ndifficulte: 100\ncoups: 3\nfin\n' \
    >"$dossier/parties/ma partie.grenalo"
cp "$dossier/parties/ma partie.grenalo" "$dossier/parties/sans-extension"
printf 'Bonjour\n' >"$dossier/parties/note.txt"
echec=0
attendre() {
    trouve=$(XDG_DATA_DIRS="$dossier/share" XDG_DATA_HOME="$dossier/vide" QT_QPA_PLATFORM=offscreen \
        "$sonde" "$dossier/parties/$1")
    echo "$1: $trouve"
    if { [ "$2" = pas ] && [ "$trouve" = application/x-grenalo ]; } ||
        { [ "$2" != pas ] && [ "$trouve" != "$2" ]; }; then
        echo "FAILED: $1 is $trouve"
        echec=1
    fi
}
attendre "ma partie.grenalo" application/x-grenalo
attendre sans-extension application/x-grenalo
attendre note.txt pas
exit $echec
