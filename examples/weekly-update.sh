#!/bin/sh
# Weekly nodelist update: rebuild the mailer's routing file with netloom.
# netloom replaces the routing file only when its run succeeds, so a failed
# run leaves last week's file in place.
#
# Usage: weekly-update.sh NODELIST_DIR ROUTE_FILE [netloom options...]
# Run it in the directory that holds NETLOOM.CFG, after the new nodelist has
# been unpacked (in binary mode) into NODELIST_DIR. Neither path may hold a
# blank: a blank ends a netloom option.
set -u
if [ $# -lt 2 ]; then
  echo "usage: $0 NODELIST_DIR ROUTE_FILE [netloom options...]" >&2
  exit 2
fi
nodelists=$1
route=$2
shift 2
netloom=${NETLOOM:-netloom}
log=${NETLOOM_LOG:-netloom.log}

"$netloom" "/N$nodelists/NODELIST.*" "/O$route" "$@" </dev/null >"$log"
status=$?

if [ "$status" -eq 0 ]; then
  echo "netloom: $route rebuilt from $(sed -n 's/^Opening file <\(.*\)> for input.*/\1/p' "$log" | head -n 1)"
  exit 0
fi

reason=$(tail -n 1 "$log")
if [ -e "$route" ]; then
  echo "netloom failed (exit status $status: $reason); kept the previous $route" >&2
else
  echo "netloom failed (exit status $status: $reason); there was no previous $route" >&2
fi
exit "$status"
