#!/bin/sh
# Runs a command-line tool with the given text on its standard input, and passes when the tool
# exits with the given status and its output (standard output and error together) contains the
# given text.
# usage: check_tool.sh STATUS EXPECTED INPUT COMMAND [ARGUMENT...]
# INPUT is a printf %b string: "\n" ends a line.
attendu_statut=$1
attendu=$2
entree=$3
shift 3
sortie=$(printf '%b' "$entree" | "$@" 2>&1)
statut=$?
printf '%s\n' "$sortie"
if [ "$statut" -ne "$attendu_statut" ]; then
    echo "FAILED: exit status $statut, expected $attendu_statut"
    exit 1
fi
case "$sortie" in
*"$attendu"*) exit 0 ;;
esac
echo "FAILED: the output does not contain: $attendu"
exit 1
