#!/usr/bin/env bash
# The example systemd service and timer pass `systemd-analyze verify`, with
# the service's program pointed at this source tree's netloom-weekly; a copy
# with a broken calendar line must fail, so the check is known to bite.
# Usage: systemd_units_test.sh SOURCE_DIR
set -euo pipefail
source=$(realpath "$1")
command -v systemd-analyze >/dev/null || { echo "systemd-analyze is not installed: skipped"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

units="$source/examples/systemd"
cp "$units/netloom-weekly.service" "$units/netloom-weekly.timer" "$work/"
grep -q '^ExecStart=/usr/bin/netloom-weekly .*--lists ' "$work/netloom-weekly.service" ||
  fail "the service does not run netloom-weekly with --lists"
sed -i "s|^ExecStart=/usr/bin/netloom-weekly|ExecStart=$source/tools/netloom-weekly|" "$work/netloom-weekly.service"
# The manual page is not installed here: its link is not followed.
report=$(systemd-analyze verify --man=no "$work/netloom-weekly.timer" "$work/netloom-weekly.service" 2>&1) ||
  fail "systemd-analyze verify: $report"
[[ -z "$report" ]] || fail "systemd-analyze verify warns: $report"
echo "ok: the example service and timer pass systemd-analyze verify"

sed -i 's/^OnCalendar=.*/OnCalendar=Saturnday/' "$work/netloom-weekly.timer"
if systemd-analyze verify --man=no "$work/netloom-weekly.timer" >/dev/null 2>&1; then
  fail "systemd-analyze verify accepts a broken timer: the check proves nothing here"
fi
echo "ok: a broken timer is refused"
