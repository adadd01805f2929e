#!/bin/sh
# Passes when grenalo-bench --signature prints exactly the committed signature.
# usage: check_signature.sh EXPECTED GRENALO-BENCH
attendue=$1
obtenue=$("$2" --signature)
statut=$?
if [ "$statut" -eq 0 ] && [ "$obtenue" = "$attendue" ]; then
    echo "signature $obtenue"
    exit 0
fi
echo "FAILED: grenalo-bench --signature gave '$obtenue' (status $statut), the tests hold $attendue."
echo "A change meant to change the search's order, cuts or table updates search_signature in"
echo "computer/tests/CMakeLists.txt in the same commit, and says why in the commit message."
exit 1
