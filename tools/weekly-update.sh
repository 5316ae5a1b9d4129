#!/bin/sh
# weekly-update.sh: the weekly update command of earlier releases, kept for
# the hooks and cron lines that call it by this name. It runs
# netloom-weekly(1) on the same input and routing file and keeps the exit
# statuses such a hook may test.
#
# Usage: weekly-update.sh [options] INPUT ROUTE_FILE [netloom options...]
#
# Options (these four only):
#   --quiet             print nothing unless the run fails or something changed
#   --accept-stale-crc  go on when the list's CRC does not match (hand-edited lists)
#   --log FILE          netloom's console goes here (default: netloom.log beside ROUTE_FILE)
#   --dir DIR           the lists folder, where an archive's list goes
#                       (default: the archive's folder; a folder INPUT is used as it is)
#
# Exit status: 0 the routes changed, 10 no change, 11 the list's CRC does not
# match (nothing changed), 2 wrong use or a refused input (also a list of
# that name with other content in the lists folder), 127 netloom or
# netloom-weekly not found, otherwise netloom-weekly's own status (nothing
# changed).
set -u

usage() {
  echo "usage: weekly-update.sh [--quiet] [--accept-stale-crc] [--log FILE] [--dir DIR]" \
    "INPUT ROUTE_FILE [netloom options...]" >&2
  exit 2
}

quiet='' stale='' log='' dir=''
while [ $# -gt 0 ]; do
  case $1 in
    --quiet) quiet=--quiet ;;
    --accept-stale-crc) stale=--accept-stale-crc ;;
    --log) [ $# -ge 2 ] || usage; log=$2; shift ;;
    --dir) [ $# -ge 2 ] || usage; dir=$2; shift ;;
    --) shift; break ;;
    -*) echo "weekly-update.sh: unknown option $1" >&2; usage ;;
    *) break ;;
  esac
  shift
done
[ $# -ge 2 ] || usage

# netloom-weekly beside this script, in the bin folder of the prefix it is
# installed in (PREFIX/share/netloom/..), else on PATH.
here=$(dirname "$0")
weekly=netloom-weekly
for candidate in "$here/netloom-weekly" "$here/../../bin/netloom-weekly"; do
  if [ -x "$candidate" ]; then weekly=$candidate; break; fi
done
command -v "$weekly" >/dev/null 2>&1 ||
  { echo "weekly-update.sh: netloom-weekly not found (install netloom)" >&2; exit 127; }

if [ -n "$dir" ] && [ ! -d "$1" ]; then set -- --lists "$dir" -- "$@"; else set -- -- "$@"; fi
[ -z "$log" ] || set -- --log "$log" "$@"
[ -z "$stale" ] || set -- "$stale" "$@"
[ -z "$quiet" ] || set -- "$quiet" "$@"

# "No change" comes back as a status netloom-weekly gives for nothing else
# (no netloom error number, no signal), so that its own 10, a list of that
# name with other content, is not taken for it.
unchanged=100
"$weekly" --status-unchanged=$unchanged "$@"
status=$?
case $status in
  "$unchanged") exit 10 ;;
  10) exit 2 ;;
  *) exit "$status" ;;
esac
