#!/bin/sh
# Weekly nodelist update: from the list that arrived to an installed routing
# file, with a report of what changed.
#
# Usage: weekly-update.sh [options] INPUT ROUTE_FILE [netloom options...]
#
# INPUT is a nodelist directory (the newest NODELIST.* in it is used) or one
# file as a tosser hook passes it: a plain list (NODELIST.351) or an archive
# (NODELIST.Z51, .zip, a ZIP inside a ZIP; .Ann ARC archives with nomarch).
# Archives are unpacked into the archive's directory (or --dir) with unzip,
# which keeps the bytes (no line-end conversion) and the files' timestamps.
# Run it in the directory that holds NETLOOM.CFG. Paths may not hold a
# blank: a blank ends a netloom option.
#
# Options:
#   --quiet             print nothing unless the run fails or the routes changed
#   --accept-stale-crc  go on when the list's CRC does not match (hand-edited lists)
#   --log FILE          netloom's console goes here (default: netloom.log beside ROUTE_FILE)
#   --dir DIR           unpack archives into DIR
#
# Exit status: 0 the routes changed, 10 no change, 11 the list's CRC does not
# match (nothing changed), 2 wrong use, 127 netloom not found, otherwise
# netloom's own status (nothing changed).
set -u

usage() {
  echo "usage: weekly-update.sh [--quiet] [--accept-stale-crc] [--log FILE] [--dir DIR]" \
    "INPUT ROUTE_FILE [netloom options...]" >&2
  exit 2
}

quiet=no
stale=no
log=
unpack_dir=
while [ $# -gt 0 ]; do
  case $1 in
    --quiet) quiet=yes ;;
    --accept-stale-crc) stale=yes ;;
    --log) [ $# -ge 2 ] || usage; log=$2; shift ;;
    --dir) [ $# -ge 2 ] || usage; unpack_dir=$2; shift ;;
    --) shift; break ;;
    -*) echo "weekly-update.sh: unknown option $1" >&2; usage ;;
    *) break ;;
  esac
  shift
done
[ $# -ge 2 ] || usage
input=$1
route=$2
shift 2
for argument in "$input" "$route" "$@"; do
  case $argument in
    *\?*) echo "weekly-update.sh: '?' would only show netloom's usage screen: $argument" >&2; usage ;;
  esac
done
for path in "$input" "$route" "$log" "$unpack_dir"; do
  case $path in
    *" "*) echo "weekly-update.sh: a blank ends a netloom option; no blanks in: $path" >&2; exit 2 ;;
  esac
done

netloom=${NETLOOM:-netloom}
if ! command -v "$netloom" >/dev/null 2>&1; then
  echo "weekly-update.sh: $netloom not found on PATH (install netloom or set NETLOOM=/path/to/netloom)" >&2
  exit 127
fi
[ -n "$log" ] || log=$(dirname "$route")/netloom.log

say() { [ "$quiet" = yes ] || printf '%s\n' "$*"; }

# The newest list inside an archive, unpacked; nested archives are opened
# in turn (othernets ship a ZIP inside a ZIP).
unpack() {
  archive=$1
  dir=$2
  for _ in 1 2 3; do
    case $archive in
      *.[Aa][0-9][0-9])
        command -v nomarch >/dev/null 2>&1 ||
          { echo "weekly-update.sh: $archive is an ARC archive: install nomarch (apt-get install nomarch)" >&2; exit 2; }
        before=$(ls -A "$dir")
        (cd "$dir" && nomarch "$archive" >/dev/null) ||
          { echo "weekly-update.sh: cannot unpack $archive" >&2; exit 2; } ;;
      *)
        command -v unzip >/dev/null 2>&1 ||
          { echo "weekly-update.sh: unzip is needed for $archive (apt-get install unzip)" >&2; exit 2; }
        members=$(unzip -Z1 "$archive" 2>/dev/null) ||
          { echo "weekly-update.sh: $archive is not a ZIP archive" >&2; exit 2; }
        unzip -o -qq -j "$archive" -d "$dir" ||
          { echo "weekly-update.sh: cannot unpack $archive" >&2; exit 2; }
        member=$(printf '%s\n' "$members" | sed 's,.*/,,' | grep -v '^$' | head -n 1)
        case $member in
          *.[Zz][Ii][Pp] | *.[Zz][0-9][0-9] | *.[Aa][0-9][0-9]) archive=$dir/$member; continue ;;
        esac
        printf '%s\n' "$dir/$member"
        return ;;
    esac
    # nomarch: the list is the member that was not there before.
    # shellcheck disable=SC2010 # list names are plain
    member=$(ls -A "$dir" | grep -vxF "$before" | head -n 1)
    printf '%s\n' "$dir/$member"
    return
  done
  echo "weekly-update.sh: archives nested too deep in $1" >&2
  exit 2
}

if [ -d "$input" ]; then
  pattern="$input/NODELIST.*"
  shown=$input
elif [ -f "$input" ]; then
  case $input in
    *.[Zz][Ii][Pp] | *.[Zz][0-9][0-9] | *.[Aa][0-9][0-9])
      unpack_into=${unpack_dir:-$(dirname "$input")}
      pattern=$(unpack "$input" "$unpack_into") || exit $? ;;
    *) pattern=$input ;;
  esac
  shown=$pattern
else
  echo "weekly-update.sh: $input is neither a nodelist directory nor a file" >&2
  exit 2
fi

# The routes before, for the report; netloom replaces the file only when
# its run succeeds, so nothing else needs keeping.
previous=$(mktemp)
trap 'rm -f "$previous"' EXIT
had_previous=no
if [ -f "$route" ]; then
  cp "$route" "$previous" && had_previous=yes
fi

# First a dry run: a list whose CRC does not match is still being written,
# damaged, or edited by hand.
"$netloom" --check "/N$pattern" "/O$route" "$@" </dev/null >"$log" 2>&1
status=$?
if [ "$status" -ne 0 ] && [ "$status" -ne 3 ]; then
  echo "netloom failed on $shown (exit status $status: $(tail -n 1 "$log")); $route unchanged" >&2
  exit "$status"
fi
if grep -q '^Nodelist CRC does not match' "$log" && [ "$stale" = no ]; then
  echo "$shown: $(grep '^Nodelist CRC does not match' "$log"); $route unchanged" >&2
  echo "(use --accept-stale-crc for lists that are edited by hand)" >&2
  exit 11
fi

"$netloom" "/N$pattern" "/O$route" "$@" </dev/null >"$log" 2>&1
status=$?
if [ "$status" -ne 0 ]; then
  echo "netloom failed on $shown (exit status $status: $(tail -n 1 "$log")); $route unchanged" >&2
  exit "$status"
fi
source=$(sed -n 's/^; Source: //p' "$route" | tr -d '\r' | head -n 1)

# The routes of a routing file, one line a target: region, via, target.
# A statement is a line after a directive "; R<region> <via>" that begins
# with a word, a blank and that via.
routes() {
  tr -d '\r' <"$1" | awk '
    /^; R[^ ]+ [^ ]/ { region = substr($2, 2); via = $3; next }
    region != "" && index($0, " " via " ") > 0 {
      n = split(substr($0, index($0, " " via " ") + length(via) + 2), t, " ")
      for (i = 1; i <= n; i++) print region, via, t[i]
      next
    }
    { region = "" }'
}

report=$(mktemp)
trap 'rm -f "$previous" "$report" "$report.old" "$report.new"' EXIT
if [ "$had_previous" = yes ]; then routes "$previous"; fi >"$report.old"
routes "$route" >"$report.new"
awk '
  # An independent node is zone:zone/node; every other target is a net.
  function node(t,  p) { split(t, p, "[:/]"); return p[1] == p[2] && p[3] ~ /^[0-9]+$/ }
  FNR == NR { oldvia[$1] = $2; if (node($3)) oldnode[$3] = oldnode[$3] " R" $1; else oldnet[$1 " " $3] = 1; next }
  { newvia[$1] = $2; if (node($3)) newnode[$3] = newnode[$3] " R" $1; else newnet[$1 " " $3] = 1 }
  END {
    for (r in newvia) if (!(r in oldvia)) print "region " r " added, via " newvia[r]
    for (r in oldvia) if (!(r in newvia)) print "region " r " removed"
    for (r in newvia) if (r in oldvia && oldvia[r] != newvia[r]) print "region " r ": via " oldvia[r] " -> " newvia[r]
    for (k in newnet) if (!(k in oldnet)) { split(k, p, " "); if (p[1] in oldvia) print "region " p[1] ": net " p[2] " added" }
    for (k in oldnet) if (!(k in newnet)) { split(k, p, " "); if (p[1] in newvia) print "region " p[1] ": net " p[2] " removed" }
    for (n in newnode) if (oldnode[n] != newnode[n]) print "independent node " n ":" (n in oldnode ? oldnode[n] : " none") " ->" newnode[n]
    for (n in oldnode) if (!(n in newnode)) print "independent node " n ":" oldnode[n] " -> none"
  }' "$report.old" "$report.new" | sort >"$report"

if [ "$had_previous" = yes ] && [ ! -s "$report" ]; then
  say "netloom: $route rebuilt from $shown ($source): no change"
  exit 10
fi
echo "netloom: $route rebuilt from $shown ($source)"
if [ "$had_previous" = no ]; then
  echo "  there was no previous $route; regions routed:" \
    "$(routes "$route" | cut -d ' ' -f 1 | sort -un | tr '\n' ' ')"
else
  sed 's/^/  /' "$report"
fi
exit 0
