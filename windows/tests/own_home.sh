#!/bin/sh
# Runs a test with a home folder of its own, empty at start and removed after: Qt's test mode
# keeps the program's folders under it, so earlier and parallel runs never change the outcome.
home=$(mktemp -d) || exit 1
trap 'rm -rf "$home"' EXIT
HOME="$home" XDG_DATA_HOME="$home/.local/share" XDG_CONFIG_HOME="$home/.config" "$@"
