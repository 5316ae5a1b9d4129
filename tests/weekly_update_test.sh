#!/usr/bin/env bash
# The weekly update script, one scenario after another, on copies of the
# example list. Usage: weekly_update_test.sh path/to/netloom SOURCE_DIR
set -uo pipefail
netloom=$(realpath "$1")
source=$(realpath "$2")
script="$source/examples/weekly-update.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
pass() { echo "ok: $*"; }
if ! command -v unzip >/dev/null || ! command -v zip >/dev/null; then
  echo "zip and unzip are needed: skipped"
  exit 77
fi
export NETLOOM="$netloom"
cd "$work" || exit 1
cp "$source/examples/NETLOOM.CFG" .
mkdir lists fido

# A list with its CRC made right again after an edit.
fix_crc() {
  local crc
  crc=$("$netloom" --check "/N$1" /O/dev/null </dev/null | sed -n 's/.*the list gives \([0-9]*\).*/\1/p')
  [[ -z "$crc" ]] || sed -i "1s/: [0-9]*\r$/: $crc\r/" "$1"
}
run() { out=$("$script" "$@" 2>&1); status=$?; }

# 1. A plain list as a hook passes it; no previous routing file.
cp "$source/examples/NODELIST.351" lists/
run lists/NODELIST.351 fido/ROUTE.FD
[[ $status -eq 0 ]] || fail "plain list: exit $status: $out"
[[ "$out" == "netloom: fido/ROUTE.FD rebuilt from lists/NODELIST.351 (NODELIST.351)"*"there was no previous fido/ROUTE.FD; regions routed: 24 25 "* ]] ||
  fail "plain list: $out"
grep -q '^route-to 2:240/0 ' fido/ROUTE.FD || fail "plain list: no route statement"
[[ -s fido/netloom.log ]] || fail "the log is not beside the routing file"
pass "a plain list builds the routing file; the log lies beside it"

# 2. The same list again, as a directory: no change, exit 10; --quiet is silent.
run lists fido/ROUTE.FD
[[ $status -eq 10 && "$out" == *": no change" ]] || fail "no change: exit $status: $out"
run --quiet lists fido/ROUTE.FD
[[ $status -eq 10 && -z "$out" ]] || fail "--quiet with no change: exit $status: $out"
pass "a second run reports no change with exit status 10; --quiet prints nothing"

# 3. A changed list: a net added to region 24, region 25's via changed in the template.
sed 's/^Host,241,/Host,242,Girona_Net,Girona,X,34-972-555-0242,9600,CM\r\nHost,241,/' \
  "$source/examples/NODELIST.351" > lists/NODELIST.358
fix_crc lists/NODELIST.358
sed -i 's/^; R25 2:250\/0/; R25 2:250\/1/' NETLOOM.CFG
run lists fido/ROUTE.FD
[[ $status -eq 0 ]] || fail "changed list: exit $status: $out"
[[ "$out" == *"(NODELIST.358)"* && "$out" == *"  region 24: net 2:242/* added"* &&
   "$out" == *"  region 25: via 2:250/0 -> 2:250/1"* ]] || fail "changed list report: $out"
cp "$source/examples/NETLOOM.CFG" .
pass "a changed list is reported: the net added, the via changed"

# 4. A ZIP archive as it arrives (NODELIST.Z65), and one inside a ZIP.
rm -f lists/*
cp "$source/examples/NODELIST.351" "$work/NODELIST.365"
sed -i 's/Day number 351/Day number 365/' NODELIST.365
touch -d '2027-12-31 12:00' NODELIST.365
(zip -q -X lists/NODELIST.Z65 NODELIST.365) && rm NODELIST.365
run lists/NODELIST.Z65 fido/ROUTE.FD
[[ $status -eq 0 || $status -eq 10 ]] || fail "zip: exit $status: $out"
[[ -f lists/NODELIST.365 && "$out" == *"rebuilt from lists/NODELIST.365"* ]] || fail "zip: $out"
cmp -s lists/NODELIST.365 <(sed 's/Day number 351/Day number 365/' "$source/examples/NODELIST.351") ||
  fail "zip: the list was not unpacked byte for byte"
[[ $(date -r lists/NODELIST.365 +%F) == 2027-12-31 ]] || fail "zip: the list's timestamp was not kept"
pass "a ZIP archive is unpacked byte for byte, with its timestamp, and its list used"
mkdir nested && cd nested && cp "$source/examples/NODELIST.351" . && zip -q inner.zip NODELIST.351 &&
  zip -q ../lists/othernet.zip inner.zip && cd .. && rm -rf nested lists/NODELIST.351
run --dir lists lists/othernet.zip fido/ROUTE.FD
[[ ($status -eq 0 || $status -eq 10) && "$out" == *"rebuilt from lists/NODELIST.351"* ]] ||
  fail "nested zip: exit $status: $out"
pass "a ZIP inside a ZIP is unpacked"

# 5. A damaged list: the CRC does not match, nothing changes; the override goes on.
rm -f lists/*
cp fido/ROUTE.FD expected
sed 's/Madrid_Net/Madrid_Nut/' "$source/examples/NODELIST.351" > lists/NODELIST.359
run lists/NODELIST.359 fido/ROUTE.FD
[[ $status -eq 11 && "$out" == *"Nodelist CRC does not match"*"fido/ROUTE.FD unchanged"* ]] ||
  fail "damaged list: exit $status: $out"
cmp -s fido/ROUTE.FD expected || fail "damaged list: the routing file changed"
run --accept-stale-crc lists/NODELIST.359 fido/ROUTE.FD
[[ $status -eq 0 || $status -eq 10 ]] || fail "stale CRC accepted: exit $status: $out"
pass "a list whose CRC does not match changes nothing, unless --accept-stale-crc"

# 6. A symbolic link to the mailer's file: the link stays, its target is updated.
mkdir mailer && cp fido/ROUTE.FD mailer/route.fd && ln -s ../mailer/route.fd fido/LINKED.FD
cp "$source/examples/NODELIST.351" lists/
run lists/NODELIST.351 fido/LINKED.FD
[[ ($status -eq 0 || $status -eq 10) && -L fido/LINKED.FD ]] || fail "symlink: exit $status: $out"
grep -q '^; Source: NODELIST.351' mailer/route.fd || fail "symlink: the target was not updated"
pass "a symlinked routing file stays a link; its target is updated"

# 7. A failing run (zone 9 is not in the list) keeps the routing file.
cp fido/ROUTE.FD expected
run lists fido/ROUTE.FD /Z9
[[ $status -eq 1 && "$out" == *"Looking for Zone 9... not found!"*"fido/ROUTE.FD unchanged"* ]] ||
  fail "failing run: exit $status: $out"
cmp -s fido/ROUTE.FD expected || fail "failing run: the routing file changed"
[[ $(find fido -mindepth 1 -maxdepth 1 | wc -l) -eq 3 ]] || fail "files left behind: $(ls -A fido)"
pass "a failing run reports netloom's status and keeps the routing file"

# 8. Wrong use and a missing netloom.
run lists fido/ROUTE.FD '/NNODELIST.??1'
[[ $status -eq 2 ]] || fail "'?': exit $status: $out"
run --frobnicate lists fido/ROUTE.FD
[[ $status -eq 2 && "$out" == *"unknown option --frobnicate"* ]] || fail "unknown option: exit $status: $out"
run lists
[[ $status -eq 2 && "$out" == "usage: "* ]] || fail "missing argument: exit $status: $out"
out=$(NETLOOM=/nonexistent/netloom "$script" lists fido/ROUTE.FD 2>&1); status=$?
[[ $status -eq 127 && "$out" == *"/nonexistent/netloom not found"* ]] || fail "no netloom: exit $status: $out"
pass "'?', an unknown option and a missing argument are wrong use (2); a missing netloom is 127"
echo "all weekly-update checks passed"
