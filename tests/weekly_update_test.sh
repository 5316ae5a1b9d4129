#!/usr/bin/env bash
# netloom-weekly, one scenario after another, on copies of the example list
# and the real difference-file chain; then weekly-update.sh, the former
# command that runs it now. Usage: weekly_update_test.sh path/to/netloom SOURCE_DIR
set -uo pipefail
netloom=$(realpath "$1")
source=$(realpath "$2")
weekly="$source/tools/netloom-weekly"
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
wrun() { out=$("$weekly" "$@" 2>&1); status=$?; }

# 1. A plain list as a hook passes it; no previous routing file.
cp "$source/examples/NODELIST.351" lists/
wrun lists/NODELIST.351 fido/ROUTE.FD
[[ $status -eq 0 ]] || fail "plain list: exit $status: $out"
[[ "$out" == "netloom: fido/ROUTE.FD rebuilt from lists/NODELIST.351 (NODELIST.351)"*"there was no previous fido/ROUTE.FD; regions routed: 24 25 "* ]] ||
  fail "plain list: $out"
grep -q '^route-to 2:240/0 ' fido/ROUTE.FD || fail "plain list: no route statement"
[[ -s fido/netloom.log ]] || fail "the log is not beside the routing file"
pass "a plain list builds the routing file; the log lies beside it"

# 2. The same list again, as a folder: no change, exit 0; --quiet is silent.
wrun lists fido/ROUTE.FD
[[ $status -eq 0 && "$out" == *": no change"* ]] || fail "no change: exit $status: $out"
wrun --quiet lists fido/ROUTE.FD
[[ $status -eq 0 && -z "$out" ]] || fail "--quiet with no change: exit $status: $out"
pass "a second run reports no change with exit status 0; --quiet prints nothing"

# 3. A changed list: a net added to region 24, region 25's via changed in the template.
sed 's/^Host,241,/Host,242,Girona_Net,Girona,X,34-972-555-0242,9600,CM\r\nHost,241,/' \
  "$source/examples/NODELIST.351" > lists/NODELIST.358
fix_crc lists/NODELIST.358
sed -i 's/^; R25 2:250\/0/; R25 2:250\/1/' NETLOOM.CFG
wrun lists fido/ROUTE.FD
[[ $status -eq 0 ]] || fail "changed list: exit $status: $out"
[[ "$out" == *"(NODELIST.358)"* && "$out" == *"  region 24: net 2:242/* added"* &&
   "$out" == *"  region 25: via 2:250/0 -> 2:250/1"* ]] || fail "changed list report: $out"
cp "$source/examples/NETLOOM.CFG" .
pass "a changed list is reported: the net added, the via changed"

# 4. A ZIP archive as it arrives (NODELIST.Z65), and one inside a ZIP: the
# list goes into the archive's folder, byte for byte with its timestamp.
rm -f lists/*
cp "$source/examples/NODELIST.351" "$work/NODELIST.365"
sed -i 's/Day number 351/Day number 365/' NODELIST.365
touch -d '2027-12-31 12:00' NODELIST.365
(zip -q -X lists/NODELIST.Z65 NODELIST.365) && rm NODELIST.365
wrun lists/NODELIST.Z65 fido/ROUTE.FD
[[ $status -eq 0 ]] || fail "zip: exit $status: $out"
[[ -f lists/NODELIST.365 && "$out" == *"rebuilt from lists/NODELIST.Z65 (NODELIST.365)"* ]] || fail "zip: $out"
cmp -s lists/NODELIST.365 <(sed 's/Day number 351/Day number 365/' "$source/examples/NODELIST.351") ||
  fail "zip: the list was not unpacked byte for byte"
[[ $(date -r lists/NODELIST.365 +%F) == 2027-12-31 ]] || fail "zip: the list's timestamp was not kept"
pass "a ZIP archive is unpacked byte for byte, with its timestamp, and its list used"
mkdir nested && cd nested && cp "$source/examples/NODELIST.351" . && zip -q inner.zip NODELIST.351 &&
  zip -q ../lists/othernet.zip inner.zip && cd .. && rm -rf nested lists/NODELIST.365
wrun lists/othernet.zip fido/ROUTE.FD
[[ $status -eq 0 && "$out" == *"rebuilt from lists/othernet.zip (NODELIST.351)"* ]] ||
  fail "nested zip: exit $status: $out"
pass "a ZIP inside a ZIP is unpacked"

# 5. A damaged list: the CRC does not match, nothing changes; the override goes on.
rm -f lists/*
cp fido/ROUTE.FD expected
sed 's/Madrid_Net/Madrid_Nut/' "$source/examples/NODELIST.351" > lists/NODELIST.359
wrun lists/NODELIST.359 fido/ROUTE.FD
[[ $status -eq 11 && "$out" == *"Nodelist CRC does not match"*"fido/ROUTE.FD unchanged"* ]] ||
  fail "damaged list: exit $status: $out"
cmp -s fido/ROUTE.FD expected || fail "damaged list: the routing file changed"
wrun --accept-stale-crc lists/NODELIST.359 fido/ROUTE.FD
[[ $status -eq 0 ]] || fail "stale CRC accepted: exit $status: $out"
pass "a list whose CRC does not match changes nothing, unless --accept-stale-crc"

# 6. A symbolic link to the mailer's file: the link stays, its target is updated.
mkdir mailer && cp fido/ROUTE.FD mailer/route.fd && ln -s ../mailer/route.fd fido/LINKED.FD
rm -f lists/* && cp "$source/examples/NODELIST.351" lists/
wrun lists/NODELIST.351 fido/LINKED.FD
[[ $status -eq 0 && -L fido/LINKED.FD ]] || fail "symlink: exit $status: $out"
grep -q '^; Source: NODELIST.351' mailer/route.fd || fail "symlink: the target was not updated"
pass "a symlinked routing file stays a link; its target is updated"

# 7. A failing run (zone 9 is not in the list) keeps the routing file and
# leaves no file of its own beside it.
cp fido/ROUTE.FD expected
ls -A fido >files.expected
wrun lists fido/ROUTE.FD /Z9
[[ $status -eq 1 && "$out" == *"Looking for Zone 9... not found!"*"fido/ROUTE.FD unchanged"* ]] ||
  fail "failing run: exit $status: $out"
cmp -s fido/ROUTE.FD expected || fail "failing run: the routing file changed"
[[ "$(ls -A fido)" == "$(cat files.expected)" ]] || fail "files left behind: $(ls -A fido)"
pass "a failing run reports netloom's status and keeps the routing file"

# 8. Wrong use and a missing netloom.
wrun lists fido/ROUTE.FD '/NNODELIST.??1'
[[ $status -eq 2 ]] || fail "'?': exit $status: $out"
wrun --frobnicate lists fido/ROUTE.FD
[[ $status -eq 2 && "$out" == *"unknown option --frobnicate"* ]] || fail "unknown option: exit $status: $out"
wrun lists
[[ $status -eq 2 && "$out" == "usage: "* ]] || fail "missing argument: exit $status: $out"
out=$(NETLOOM=/nonexistent/netloom "$weekly" lists fido/ROUTE.FD 2>&1); status=$?
[[ $status -eq 127 && "$out" == *"/nonexistent/netloom not found"* ]] || fail "no netloom: exit $status: $out"
# A blank: in a long option's value it is netloom's (--verb='route normal'),
# in a slash option, a value of its own word or a path it is refused.
wrun lists fido/ROUTE.FD '--verb=route normal'
[[ $status -eq 0 ]] || fail "--verb='route normal': exit $status: $out"
grep -q '^route normal 2:240/0 ' fido/ROUTE.FD || fail "--verb='route normal': $(grep '2:240/0 ' fido/ROUTE.FD)"
cp fido/ROUTE.FD expected
for words in "/Rroute normal" "--verb|route normal" "--log|fido/net loom.log"; do
  IFS='|' read -ra blank_words <<<"$words"
  if [[ ${blank_words[0]} == --log ]]; then wrun "${blank_words[@]}" lists fido/ROUTE.FD; else wrun lists fido/ROUTE.FD "${blank_words[@]}"; fi
  [[ $status -eq 2 && "$out" == *"a blank "*"${blank_words[-1]}"* ]] || fail "a blank in '$words': exit $status: $out"
done
cmp -s fido/ROUTE.FD expected || fail "a refused blank: the routing file changed"
pass "'?', an unknown option and a missing argument are wrong use (2); a missing netloom is 127"
pass "a blank in --verb='route normal' goes to netloom; in /R, a value of its own or a path it is refused (2)"

# The lists in a folder of their own, difference files applied,
# content-sniffed input, a log per run and one run at a time.
diffs="$source/tests/data/nodediffs"
mkdir -p w && cd w && cp "$source/examples/NETLOOM.CFG" . && mkdir inbound nl fido || exit 1
state() { (cd "$1" && find . -type f -printf '%p %s %T@\n' | sort && cat ./* 2>/dev/null | md5sum); }

# 9. A difference file's archive in the inbound: the new list goes into the
# lists folder, the routing file is built from it, the inbound stays as it was.
cp "$diffs/tqwnet.353" nl/
(cd inbound && cp "$diffs/tqwnet.d60" . && zip -q -X NODEDIFF.Z60 tqwnet.d60 && rm tqwnet.d60)
before=$(state inbound)
wrun --lists nl inbound/NODEDIFF.Z60 fido/ROUTE.FD /Z1337
[[ $status -eq 0 && "$out" == "netloom: fido/ROUTE.FD rebuilt from inbound/NODEDIFF.Z60 (TQWNET.360)"* ]] ||
  fail "diff archive: exit $status: $out"
cmp -s nl/tqwnet.360 "$diffs/tqwnet.360" || fail "diff archive: the new list is not the published one"
grep -q '^; Source: TQWNET.360' fido/ROUTE.FD || fail "diff archive: the routing file is not built from the new list"
[[ "$(state inbound)" == "$before" ]] || fail "diff archive: the inbound changed: $(ls -A inbound)"
[[ "$out" == *"  new since the last run:"*"    Note: 1 region is routed by no directive: R1337"* ]] ||
  fail "diff archive: the new region without a directive is not reported: $out"
grep -qE '^==== [0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2} netloom-weekly inbound/NODEDIFF.Z60 fido/ROUTE.FD$' \
  fido/netloom.log || fail "diff archive: the log's part has no date and time: $(head -3 fido/netloom.log)"
[[ $(grep -c '^Generating file <FIDO/ROUTE.FD> from file <NETLOOM.CFG>' fido/netloom.log) -eq 2 &&
   $(grep -c '^Nodelist CRC ok (43096)' fido/netloom.log) -eq 1 ]] ||
  fail "diff archive: the log does not hold the check and the run: $(cat fido/netloom.log)"
wrun --lists nl inbound/NODEDIFF.Z60 fido/ROUTE.FD /Z1337
[[ $status -eq 0 && "$out" == *": no change"* && "$out" != *"new since"* ]] ||
  fail "diff archive twice: exit $status: $out"
[[ "$(state inbound)" == "$before" ]] || fail "diff archive twice: the inbound changed"
wrun --status-unchanged=10 --lists nl inbound/NODEDIFF.Z60 fido/ROUTE.FD /Z1337
[[ $status -eq 10 ]] || fail "--status-unchanged: exit $status: $out"
pass "netloom-weekly: a NODEDIFF archive in the inbound gives the new list in the lists folder; twice: exit 0, no change"

# 10. The next difference file without its base, and one made for the other
# list of a day published twice: 12, nothing changed.
rm -f nl/tqwnet.360
cp "$diffs/republished-360/tqwnet.360" nl/
cp fido/ROUTE.FD expected
cp "$diffs/tqwnet.d02" inbound/
wrun --lists nl inbound/tqwnet.d02 fido/ROUTE.FD /Z1337
[[ $status -eq 12 && "$out" == *"without its base"* ]] || fail "diff without base: exit $status: $out"
cmp -s fido/ROUTE.FD expected || fail "diff without base: the routing file changed"
[[ ! -e nl/tqwnet.002 ]] || fail "diff without base: a list was written"
rm inbound/tqwnet.d02 nl/tqwnet.360
pass "netloom-weekly: a difference file without its base is exit 12, nothing changed"

# 11. What the input is comes from its content: a pointlist and a text file
# are refused with a row, whatever their names.
printf ';A Pointlist for week 51\r\nBoss,2:240/5\r\n,1,Point_One,Town,Sysop,-Unpublished-,9600\r\n' >inbound/NODELIST.351
printf 'hello\r\n' >inbound/NODELIST.Z51
wrun --lists nl inbound/NODELIST.351 fido/ROUTE.FD /Z1337
[[ $status -eq 2 && "$out" == *"is a pointlist"* ]] || fail "pointlist: exit $status: $out"
wrun --lists nl inbound/NODELIST.Z51 fido/ROUTE.FD /Z1337
[[ $status -eq 2 && "$out" == *"is not a nodelist, a difference file or an archive of one"* ]] ||
  fail "other file: exit $status: $out"
cmp -s fido/ROUTE.FD expected || fail "refused input: the routing file changed"
rm inbound/NODELIST.351 inbound/NODELIST.Z51
pass "netloom-weekly: a pointlist and another file are refused by content"

# 12. An archive with README.TXT first and two lists: the newest list counts
# (by netloom's rule, 002 after 360); a member named NODELIST.?58 is refused.
mkdir z && cp "$diffs/tqwnet.002" "$diffs/tqwnet.360" z/ && printf 'Read me\r\n' >z/README.TXT
(cd z && zip -q -X ../inbound/TQWNET.ZIP README.TXT tqwnet.002 tqwnet.360) && rm -rf z
wrun --lists nl inbound/TQWNET.ZIP fido/ROUTE.FD /Z1337
[[ $status -eq 0 && "$out" == *"(TQWNET.002)"* ]] || fail "README.TXT first: exit $status: $out"
cmp -s nl/tqwnet.002 "$diffs/tqwnet.002" || fail "README.TXT first: the newest list is not in the lists folder"
[[ ! -e nl/README.TXT && ! -e nl/tqwnet.360 ]] || fail "README.TXT first: other members went into the lists folder"
mkdir z && cp "$source/examples/NODELIST.351" 'z/NODELIST.?58' && (cd z && zip -q -X ../inbound/NODELIST.Z58 'NODELIST.?58') && rm -rf z
cp fido/ROUTE.FD expected
wrun --lists nl inbound/NODELIST.Z58 fido/ROUTE.FD /Z1337
[[ $status -eq 2 && "$out" == *"'NODELIST.?58' has a blank, ? or * in its name: refused"* ]] ||
  fail "NODELIST.?58: exit $status: $out"
cmp -s fido/ROUTE.FD expected || fail "NODELIST.?58: the routing file changed"
rm inbound/NODELIST.Z58 inbound/TQWNET.ZIP
pass "netloom-weekly: README.TXT first in an archive: its newest list; a member NODELIST.?58 is refused"

# 13. The log may not be the template, a list or the routing file; a log that
# cannot be written is an error; nothing changes.
cp NETLOOM.CFG template.expected
for log in NETLOOM.CFG netloom.cfg fido/ROUTE.FD nl/tqwnet.353; do
  wrun --log "$log" --lists nl nl fido/ROUTE.FD /Z1337
  [[ $status -eq 2 && "$out" == *"--log $log"*"refused"* ]] || fail "--log $log: exit $status: $out"
done
cp NETLOOM.CFG other.cfg
wrun --log other.cfg --lists nl nl fido/ROUTE.FD /Z1337 --template=other.cfg
[[ $status -eq 2 && "$out" == *"--log other.cfg"*"refused"* ]] || fail "--log of --template: exit $status: $out"
cmp -s NETLOOM.CFG template.expected || fail "--log NETLOOM.CFG: the template changed"
cmp -s other.cfg template.expected || fail "--log of --template: the template changed"
cmp -s nl/tqwnet.353 "$diffs/tqwnet.353" || fail "--log on a list: the list changed"
for log in /dev/full no-such-folder/netloom.log fido; do
  wrun --log "$log" --lists nl nl fido/ROUTE.FD /Z1337
  [[ $status -eq 74 && "$out" == *"cannot write the log $log"* ]] || fail "--log $log: exit $status: $out"
done
cmp -s fido/ROUTE.FD expected || fail "unusable log: the routing file changed"
pass "netloom-weekly: --log of the template, a list or the routing file is refused; an unwritable log and /dev/full are errors"

# 14. Two runs at once on one routing file, a good list and one whose CRC does
# not match, 40 times: the bad list is never installed, each run's part of
# the log is whole.
mkdir good bad
cp "$diffs/tqwnet.360" good/tqwnet.367
sed -i '1s/Day number 360/Day number 367/' good/tqwnet.367
sed 's/Ryder_Navi/Rider_Navi/' good/tqwnet.367 >bad/tqwnet.366
fix_crc good/tqwnet.367
rm -f nl/tqwnet.002
for i in $(seq 40); do
  rm -f nl/tqwnet.36[67]
  "$weekly" --lists nl good/tqwnet.367 fido/ROUTE.FD /Z1337 >good.out 2>&1 &
  good_pid=$!
  "$weekly" --lists nl bad/tqwnet.366 fido/ROUTE.FD /Z1337 >bad.out 2>&1
  bad_status=$?
  wait "$good_pid"
  good_status=$?
  [[ $good_status -eq 0 && $bad_status -eq 11 ]] || fail "two at once ($i): good $good_status, bad $bad_status: $(cat good.out bad.out)"
  [[ ! -e nl/tqwnet.366 ]] || fail "two at once ($i): the bad list was installed"
  grep -q '^; Source: TQWNET.367' fido/ROUTE.FD || fail "two at once ($i): the routing file is not from the good list"
done
pass "netloom-weekly: two runs at once, 40 times: the bad list is never installed"

# 15. --keep keeps the newest lists of that name only; --help shows the usage.
cp "$diffs/tqwnet.353" "$diffs/tqwnet.360" "$diffs/tqwnet.002" nl/
wrun --keep 2 --lists nl nl fido/ROUTE.FD /Z1337
[[ $status -eq 0 ]] || fail "--keep: exit $status: $out"
[[ "$(find nl -type f -printf '%f\n' | sort | tr '\n' ' ')" == "tqwnet.002 tqwnet.367 " ]] ||
  fail "--keep 2: $(find nl -type f)"
wrun --help
[[ $status -eq 0 && "$out" == "usage: netloom-weekly"* ]] || fail "--help: exit $status: $out"
pass "netloom-weekly: --keep 2 removes the older lists; --help shows the usage"

# 16. An inbound folder, as a timer passes it: the difference archives of two
# weeks are applied in the order of the chain (the later one has the older
# time stamp here), the lists folder gets both lists, the inbound stays.
mkdir inbound2 nl2 fido2
cp "$diffs/tqwnet.353" nl2/
for day in 60 02; do
  (cd inbound2 && cp "$diffs/tqwnet.d$day" . && zip -q -X "NODEDIFF.Z$day" "tqwnet.d$day" && rm "tqwnet.d$day")
done
touch -d '2025-12-30 12:00' inbound2/NODEDIFF.Z60 && touch -d '2025-12-21 12:00' inbound2/NODEDIFF.Z02
before=$(state inbound2)
wrun --lists nl2 inbound2 fido2/ROUTE.FD /Z1337
[[ $status -eq 0 && "$out" == *"(TQWNET.002)"* ]] || fail "inbound folder: exit $status: $out"
{ cmp -s nl2/tqwnet.360 "$diffs/tqwnet.360" && cmp -s nl2/tqwnet.002 "$diffs/tqwnet.002"; } ||
  fail "inbound folder: the lists folder does not hold the published lists: $(ls nl2)"
[[ "$(state inbound2)" == "$before" ]] || fail "inbound folder: the inbound changed"
wrun --lists nl2 inbound2 fido2/ROUTE.FD /Z1337
[[ $status -eq 0 && "$out" == *": no change"* ]] || fail "inbound folder twice: exit $status: $out"
pass "netloom-weekly: an inbound folder's difference archives are applied as their chain goes; the inbound stays"

# 17. A via that went Down is named as new in the report, once.
mkdir v && cd v || exit 1
mkdir nl fido && sed 's/^; R25 2:250\/0/; R25 2:250\/1/' "$source/examples/NETLOOM.CFG" >NETLOOM.CFG
cp "$source/examples/NODELIST.351" nl/
wrun --lists nl nl fido/ROUTE.FD
[[ $status -eq 0 && "$out" != *"listed as Down"* ]] || fail "via up: exit $status: $out"
sed 's/^,1,Tejo_BBS,/Down,1,Tejo_BBS,/; 1s/Day number 351/Day number 358/' "$source/examples/NODELIST.351" >nl/NODELIST.358
fix_crc nl/NODELIST.358
wrun --lists nl nl fido/ROUTE.FD
[[ $status -eq 0 && "$out" == *"  new since the last run:"*"    Problem: via 2:250/1 of region 25 is listed as Down"* ]] ||
  fail "via Down: exit $status: $out"
wrun --lists nl nl fido/ROUTE.FD
[[ $status -eq 0 && "$out" != *"new since"* && "$out" == *"    Problem: via 2:250/1 of region 25 is listed as Down"* ]] ||
  fail "via Down again: exit $status: $out"
[[ $(grep -c 'Down' <<<"$out") -eq 1 ]] || fail "via Down again: named more than once: $out"
grep -q $'^problem\tvia-down\t25\t2:250/1\t' fido/.ROUTE.FD.findings ||
  fail "via Down: the findings kept beside the routing file are not netloom's: $(cat fido/.ROUTE.FD.findings)"
cd .. || exit 1
pass "netloom-weekly: a via that went Down is reported as new once, then among the check's rows, as netloom finds it"

# 18. A run that finds the routing file's lock held waits, says it is busy
# after --wait, and a signal while it waits leaves no private folder.
mkdir tmp
(exec 8>>v/fido/.ROUTE.FD.lock && flock 8 && exec sleep 30) </dev/null >/dev/null 2>&1 &
holder=$!
sleep 0.2
out=$(TMPDIR="$work/w/tmp" "$weekly" --wait 1 --lists v/nl v/nl v/fido/ROUTE.FD 2>&1); status=$?
[[ $status -eq 75 && "$out" == *"busy"* ]] || fail "busy: exit $status: $out"
TMPDIR="$work/w/tmp" "$weekly" --lists v/nl v/nl v/fido/ROUTE.FD >/dev/null 2>&1 &
waiting=$!
for _ in $(seq 50); do [[ -n "$(ls -A tmp)" ]] && break; sleep 0.1; done
[[ -n "$(ls -A tmp)" ]] || fail "signal: the waiting run has no private folder"
kill -TERM "$waiting"
started=$SECONDS
wait "$waiting"
status=$?
((SECONDS - started < 10)) || fail "signal: the waiting run went on waiting"
kill "$holder" 2>/dev/null
wait "$holder" 2>/dev/null
[[ $status -eq 143 && -z "$(ls -A tmp)" ]] || fail "signal: exit $status, left: $(ls -A tmp)"
pass "netloom-weekly: a held lock makes a run wait, then busy (75); SIGTERM leaves no private folder"

# 19. An ARC archive (NODELIST.A58), through nomarch.
# make_arc ARCHIVE FILE...: an ARC archive of the files, stored uncompressed
# (method 2), each with its CRC-16/ARC, as nomarch reads them.
make_arc() {
  local archive=$1 file name size crc byte i
  shift
  # Each number becomes the byte of that value, through an octal escape.
  # shellcheck disable=SC2059
  put() { local b; for b in "$@"; do printf "\\$(printf '%03o' "$b")"; done; }
  le32() { put $(($1 & 255)) $((($1 >> 8) & 255)) $((($1 >> 16) & 255)) $((($1 >> 24) & 255)); }
  : >"$archive"
  for file in "$@"; do
    name=$(basename "$file")
    size=$(stat -c %s "$file")
    crc=0
    for byte in $(od -An -v -tu1 "$file"); do
      crc=$((crc ^ byte))
      for ((i = 0; i < 8; i++)); do
        if ((crc & 1)); then crc=$(((crc >> 1) ^ 0xA001)); else crc=$((crc >> 1)); fi
      done
    done
    {
      put 26 2
      printf '%s' "$name"
      head -c $((13 - ${#name})) /dev/zero
      le32 "$size"
      put 33 91 0 96 # 1985-01-01 12:00
      put $((crc & 255)) $((crc >> 8))
      le32 "$size"
      cat "$file"
    } >>"$archive"
  done
  put 26 0 >>"$archive"
}
if command -v nomarch >/dev/null; then
  mkdir inbound3 nl3 fido3 z && cp "$diffs/tqwnet.360" z/ && make_arc inbound3/TQWNET.A60 z/tqwnet.360 && rm -rf z
  wrun --lists nl3 inbound3/TQWNET.A60 fido3/ROUTE.FD /Z1337
  [[ $status -eq 0 && "$out" == *"(TQWNET.360)"* ]] || fail "ARC archive: exit $status: $out"
  cmp -s nl3/tqwnet.360 "$diffs/tqwnet.360" || fail "ARC archive: the list was not unpacked byte for byte"
  [[ "$(find inbound3 -type f)" == inbound3/TQWNET.A60 ]] || fail "ARC archive: left in the inbound: $(ls inbound3)"
  pass "netloom-weekly: an ARC archive is unpacked through nomarch"
else
  echo "skipped: nomarch is not installed, no ARC archive case"
fi

# 20. The report is the same whatever layout the mailer reads: each case
# builds from the example list, then from a week later (a net added in
# region 24, region 25's via changed in the template); the second report,
# byte for byte up to the check's rows, is the default layout's. The routes kept beside the routing
# file are the last run's; without them (a routing file of an earlier
# release) the routing file as it was serves in the default layout.
# Each case: whether that release's routing file can be read, the options.
layouts=("read|" "unread|--mailer=hpt" "unread|--mailer=fidogate" "unread|--mailer=crashmail --aka=2:2/2"
  "unread|--mailer=sbbsecho" "read|--mailer=squish" "read|--mailer=intermail /L40")
expected_report=
for case in "${layouts[@]}"; do
  layout=${case#*|}
  read -ra layout_options <<<"$layout"
  rm -rf "$work/m" && mkdir "$work/m" && cd "$work/m" && mkdir nl fido || exit 1
  cp "$source/examples/NETLOOM.CFG" . && cp "$source/examples/NODELIST.351" nl/
  wrun --lists nl nl fido/ROUTE.FD "${layout_options[@]}"
  [[ $status -eq 0 && "$out" == "netloom: fido/ROUTE.FD rebuilt from nl (NODELIST.351)
  there was no previous fido/ROUTE.FD; regions routed: 24 25 "* ]] || fail "layout '$layout', first run: exit $status: $out"
  sed 's/^Host,241,/Host,242,Girona_Net,Girona,X,34-972-555-0242,9600,CM\r\nHost,241,/; 1s/Day number 351/Day number 358/' \
    "$source/examples/NODELIST.351" >nl/NODELIST.358
  fix_crc nl/NODELIST.358
  sed -i 's/^; R25 2:250\/0/; R25 2:250\/1/' NETLOOM.CFG
  wrun --lists nl nl fido/ROUTE.FD "${layout_options[@]}"
  [[ $status -eq 0 && "$out" == "netloom: fido/ROUTE.FD rebuilt from nl (NODELIST.358)
  region 24: net 2:242/* added
  region 25: via 2:250/0 -> 2:250/1"* ]] || fail "layout '$layout', a week later: exit $status: $out"
  # The rows up to the check's (a split statement is a note of its own).
  report=${out%%$'\n'  [n-]*}
  [[ -z "$expected_report" ]] && expected_report=$report
  [[ "$report" == "$expected_report" ]] || fail "layout '$layout': the report differs from the default's: $out"
  grep -q '^route-to 2:250/1 ' fido/.ROUTE.FD.routes || fail "layout '$layout': no routes kept: $(ls -A fido)"
  wrun --lists nl nl fido/ROUTE.FD "${layout_options[@]}"
  [[ $status -eq 0 && "$out" == *"(NODELIST.358): no change"* ]] || fail "layout '$layout', again: exit $status: $out"
  # An earlier release's routing file, without the routes kept.
  rm fido/.ROUTE.FD.routes nl/NODELIST.358
  wrun --lists nl nl fido/ROUTE.FD "${layout_options[@]}"
  if [[ "${case%%|*}" == read ]]; then
    [[ $status -eq 0 && "$out" == *"(NODELIST.351)
  region 24: net 2:242/* removed
  --check"* ]] || fail "layout '$layout', no routes kept: exit $status: $out"
  else
    [[ $status -eq 0 && "$out" == *"(NODELIST.351)
  no list of the last run's routes to compare with; regions routed: 24 25 "* ]] ||
      fail "layout '$layout', no routes kept: exit $status: $out"
  fi
done
cd "$work" || exit 1
pass "netloom-weekly: the same report for the default layout, hpt, FIDOGATE, CrashMail, SBBSecho, Squish and InterMail /L40"

# A run for the list of routes that fails (a netloom that fails on its
# options) leaves the routing file rebuilt, says the routes cannot be
# listed, and keeps the last run's routes for the next one.
mkdir "$work/m2" && cd "$work/m2" && mkdir nl fido || exit 1
cp "$source/examples/NETLOOM.CFG" . && cp "$source/examples/NODELIST.351" nl/
printf '#!/bin/sh\ncase "$*" in *--mailer=frontdoor*) echo "NOT FOUND!"; exit 1 ;; esac\nexec "%s" "$@"\n' \
  "$netloom" >failing-netloom && chmod +x failing-netloom
wrun --lists nl nl fido/ROUTE.FD --mailer=hpt
[[ $status -eq 0 ]] || fail "before a failed list of the routes: exit $status: $out"
cp fido/.ROUTE.FD.routes routes.expected || exit 1
out=$(NETLOOM=$PWD/failing-netloom "$weekly" --lists nl nl fido/ROUTE.FD --mailer=hpt /Z2 2>&1); status=$?
[[ $status -eq 0 && "$out" == "netloom: fido/ROUTE.FD rebuilt from nl (NODELIST.351)
  the routes cannot be listed: netloom's run for the list of them failed (NOT FOUND!)"* ]] ||
  fail "a failed list of the routes: exit $status: $out"
grep -q $'^route\tnormal 2:240/0 ' fido/ROUTE.FD || fail "a failed list of the routes: the routing file is not hpt's"
cmp -s fido/.ROUTE.FD.routes routes.expected || fail "a failed list of the routes: the kept routes changed"
cd "$work" || exit 1
pass "netloom-weekly: a failed run for the list of routes is reported; the routing file stands, the kept routes stay"

# 21. weekly-update.sh, the former command, runs netloom-weekly: its four
# options carry over (--dir is the lists folder), and its exit statuses stay
# what a hook tests: 0 changed, 10 no change, 11 a CRC, 2 wrong use or a
# refused input, 127 nothing to run.
old="$source/tools/weekly-update.sh"
cd "$work" && mkdir o && cd o && cp "$source/examples/NETLOOM.CFG" . && mkdir in nl fido alone z || exit 1
orun() { out=$("$old" "$@" 2>&1); status=$?; }
expect() { # STATUS PATTERN WHAT: the last orun's status and output
  # shellcheck disable=SC2053 # the pattern is a glob
  [[ $status -eq $1 && "$out" == $2 ]] || fail "weekly-update.sh, $3: exit $status, not $1: $out"
}
cp "$source/examples/NODELIST.351" z/ && (cd z && zip -q -X ../in/NODELIST.Z51 NODELIST.351) && rm z/*
orun --dir nl in/NODELIST.Z51 fido/ROUTE.FD
expect 0 "netloom: fido/ROUTE.FD rebuilt from in/NODELIST.Z51 (NODELIST.351)"* "an archive, --dir"
cmp -s nl/NODELIST.351 "$source/examples/NODELIST.351" || fail "weekly-update.sh: the list is not in the --dir folder"
[[ "$(ls in)" == NODELIST.Z51 ]] || fail "weekly-update.sh: left beside the archive: $(ls in)"
orun --dir nl in/NODELIST.Z51 fido/ROUTE.FD
expect 10 "*: no change*" "the same archive again"
orun --quiet --log fido/other.log nl fido/ROUTE.FD
expect 10 "" "--quiet, --log, no change"
grep -q '^NETLOOM done\.' fido/other.log || fail "weekly-update.sh: --log did not reach netloom-weekly"
sed 's/Madrid_Net/Madrid_Nut/' "$source/examples/NODELIST.351" >nl/NODELIST.359
orun nl/NODELIST.359 fido/ROUTE.FD
expect 11 "*Nodelist CRC does not match*" "a damaged list"
orun --accept-stale-crc nl/NODELIST.359 fido/ROUTE.FD
expect 10 "*rebuilt from nl/NODELIST.359 (NODELIST.359): no change*" "--accept-stale-crc"
rm nl/NODELIST.359
cp nl/NODELIST.351 fido/ROUTE.FD z/
sed -i 's/Madrid_Net/Madrid_Nut/' z/NODELIST.351 && fix_crc z/NODELIST.351
(cd z && zip -q -X ../in/OTHER.Z51 NODELIST.351)
orun --dir nl in/OTHER.Z51 fido/ROUTE.FD
expect 2 "*nl/NODELIST.351 is there already with other content*" "another list of that name"
cmp -s fido/ROUTE.FD z/ROUTE.FD || fail "weekly-update.sh: another list of that name changed the routing file"
orun --keep 2 nl fido/ROUTE.FD
expect 2 "*unknown option --keep*usage: weekly-update.sh *" "an option it never had"
orun nl
expect 2 "usage: weekly-update.sh *" "a missing argument"
out=$(NETLOOM=/nonexistent/netloom "$old" nl fido/ROUTE.FD 2>&1); status=$?
expect 127 "*/nonexistent/netloom not found*" "no netloom"
cp "$old" alone/
if ! PATH=/usr/bin:/bin command -v netloom-weekly >/dev/null; then
  out=$(PATH=/usr/bin:/bin alone/weekly-update.sh nl fido/ROUTE.FD 2>&1); status=$?
  expect 127 "*netloom-weekly not found*" "no netloom-weekly"
fi
pass "weekly-update.sh runs netloom-weekly with its options, 10 for no change, a list of that name with other content is 2"

echo "all weekly-update checks passed"
