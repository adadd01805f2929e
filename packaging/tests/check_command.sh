#!/bin/sh
# Runs a program as a shell would on a machine with no display (DISPLAY, WAYLAND_DISPLAY and
# QT_QPA_PLATFORM unset), and passes when it exits with the given status, prints the given text on
# the given stream (out or err), and prints nothing on the other one.
# usage: check_command.sh STATUS out|err EXPECTED COMMAND [ARGUMENT...]
attendu_statut=$1
flux=$2
attendu=$3
shift 3
dossier=$(mktemp -d)
trap 'rm -rf "$dossier"' EXIT
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@" <"/dev/null" >"$dossier/out" 2>"$dossier/err"
statut=$?
echo "--- standard output:"
cat "$dossier/out"
echo "--- standard error:"
cat "$dossier/err"
if [ "$statut" -ne "$attendu_statut" ]; then
    echo "FAILED: exit status $statut, expected $attendu_statut"
    exit 1
fi
autre=out
[ "$flux" = out ] && autre=err
if ! grep -qF -- "$attendu" "$dossier/$flux"; then
    echo "FAILED: standard $flux does not contain: $attendu"
    exit 1
fi
if [ -s "$dossier/$autre" ]; then
    echo "FAILED: standard $autre should be empty"
    exit 1
fi
