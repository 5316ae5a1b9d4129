#!/usr/bin/env bash
# The weekly-update example through a success, a "not found!" and an error stop.
# Usage: weekly_update_test.sh path/to/netloom SOURCE_DIR
set -uo pipefail
export NETLOOM=$(realpath "$1")
source=$(realpath "$2")
script="$source/examples/weekly-update.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
cd "$work"
mkdir nodelist
cp "$source/examples/NODELIST.351" nodelist/
cp "$source/examples/NETLOOM.CFG" .
printf 'last week\r\n' > ROUTE.FD

# Success: the routing file is rebuilt and no copy is left behind.
out=$("$script" "$work/nodelist" ROUTE.FD 2>&1) || fail "success run failed: $out"
[[ "$out" == "netloom: ROUTE.FD rebuilt from "*"/NODELIST/NODELIST.351" ]] || fail "success message: $out"
grep -q '^route-to 2:240/0 ' ROUTE.FD || fail "no route statement after success"
[[ ! -e ROUTE.FD.previous ]] || fail "copy left behind"
echo "ok: success rebuilds the routing file"

# "not found!": the zone is missing; last week's file stays.
cp ROUTE.FD expected
out=$("$script" "$work/nodelist" ROUTE.FD /Z9 2>&1); status=$?
[[ $status -eq 1 ]] || fail "not-found run exit status $status"
[[ "$out" == *"exit status 1: Looking for Zone 9... not found!"*"kept the previous ROUTE.FD"* ]] || fail "not-found message: $out"
cmp -s ROUTE.FD expected || fail "routing file changed after not found"
echo "ok: 'not found!' keeps the previous routing file"

# Error stop: no template. The previous file stays, the error is reported.
mv NETLOOM.CFG NETLOOM.SAVED
out=$("$script" "$work/nodelist" ROUTE.FD 2>&1); status=$?
[[ $status -eq 53 ]] || fail "error-stop exit status $status"
[[ "$out" == *"exit status 53: File not found: NETLOOM.CFG"*"kept the previous ROUTE.FD"* ]] || fail "error message: $out"
cmp -s ROUTE.FD expected || fail "routing file changed after the error stop"
echo "ok: an error stop keeps the previous routing file"

# Error stop after the routing file was opened: netloom leaves it as it was.
mv NETLOOM.SAVED NETLOOM.CFG
# A via address so long that the route statement passes 32,750 characters.
printf '; R24 %s\r\n' "$(head -c 32740 /dev/zero | tr '\0' x)" > NETLOOM.CFG
out=$("$script" "$work/nodelist" ROUTE.FD 2>&1); status=$?
[[ $status -eq 15 ]] || fail "over-long statement exit status $status: $out"
cmp -s ROUTE.FD expected || fail "routing file changed after a late error stop"
[[ $(ls -A | wc -l) -eq 5 ]] || fail "files left behind: $(ls -A)"
echo "ok: a late error stop keeps the previous routing file"
echo "all weekly-update checks passed"
