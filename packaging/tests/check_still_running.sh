#!/bin/sh
# Starts a program with no display in the environment and passes when it is still running after
# the given seconds, when `timeout` stops it (status 124): a program that cannot start exits first.
# usage: check_still_running.sh SECONDS COMMAND [ARGUMENT...]
secondes=$1
shift
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout "$secondes" "$@" </dev/null
statut=$?
if [ "$statut" -ne 124 ]; then
    echo "FAILED: exited with status $statut before $secondes s"
    exit 1
fi
