#!/usr/bin/env bash
# What only a real terminal shows: netloom runs in a tmux pane, keys are
# typed with send-keys and the screen is read with capture-pane.
# Usage: terminal_test.sh path/to/netloom
set -uo pipefail

netloom=$(realpath "$1")
top=$(cd "$(dirname "$0")/.." && pwd)
command -v tmux >/dev/null || { echo "tmux is not installed: skipped"; exit 77; }

work=$(mktemp -d)
socket="netloom-test-$$"
failures=0
cleanup() {
  tmux -L "$socket" kill-server 2>/dev/null
  [[ -n "${writer:-}" ]] && kill "$writer" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
diagnose() {
  ls -la "$work"
  # Whole rows of ps, parents and wait channels included: more than pgrep shows.
  # shellcheck disable=SC2009
  ps -eo pid,ppid,stat,wchan:20,etime,cmd | grep -E "netloom|seq|sleep|bash --norc" | grep -v grep
  for pid in $(pgrep -f "^$netloom( |$)") ${writer:-}; do echo "fds of $pid:"; find "/proc/$pid/fd" -mindepth 1 -printf '%f -> %l\n' 2>/dev/null; done
}
pass() { echo "ok: $*"; }

tmux -L "$socket" -f /dev/null new-session -d -x 100 -y 40 -c "$work" "env PS1='$ ' bash --norc --noprofile"
tmux -L "$socket" set-option -g status off
screen() { tmux -L "$socket" capture-pane -p -J; }
type_line() { tmux -L "$socket" send-keys -l "$1"; tmux -L "$socket" send-keys Enter; }
# Waits up to 20 s for a text on the screen.
wait_for() {
  for _ in $(seq 200); do
    screen | grep -qF -- "$1" && return 0
    sleep 0.1
  done
  return 1
}
# The pane's terminal mode, as stty sees it after netloom has ended.
check_mode() {
  rm -f "$work/stty.out"
  type_line "stty -a > stty.out; echo mode-read"
  wait_for "mode-read" >/dev/null
  for _ in $(seq 50); do [[ -s "$work/stty.out" ]] && break; sleep 0.1; done
  if grep -qE '(^| )-icanon( |$)|(^| )-echo( |$)' "$work/stty.out"; then
    fail "$1: terminal mode not restored: $(grep -oE -- '-?icanon|-?echo ' "$work/stty.out" | tr '\n' ' ')"
  elif grep -qE '(^| )icanon( |$)' "$work/stty.out"; then
    pass "$1: canonical mode and echo are back"
  else
    fail "$1: could not read the terminal mode"; screen
  fi
}
clear_pane() { type_line "clear"; sleep 0.3; tmux -L "$socket" clear-history; }

# A nodelist fed through a FIFO a few hundred lines at a time reads slowly,
# so there is time to type a key while netloom reads it.
slow_nodelist() {
  rm -f "$work/NODELIST.001"
  mkfifo "$work/NODELIST.001"
  # A process of its own, not a subshell: it must not inherit this script's
  # traps or descriptors.
  bash --norc --noprofile -c '
    exec > "$1" 2>/dev/null
    printf "Zone,2,Zone,Town,Coordinator,31-1-555-1,9600,CM\r\n;\r\n"
    printf "Region,24,Region,Town,C,31-2-555-2,9600,CM\r\nHost,240,Net,Town,H,31-3-555-3,9600,CM\r\n"
    block=$(for n in $(seq 200); do printf ",%d,Node,Town,Sysop,31-4-555-4,9600,CM\r\n" "$n"; done)
    [ "$2" = stall ] && exec sleep 60
    for _ in $(seq 600); do
      printf "%s\r\n" "$block" || exit 0
      sleep 0.05
    done' writer "$work/NODELIST.001" "${1:-}" </dev/null &
  writer=$!
}

# Starts netloom on the slow nodelist; true once it reads the regions.
start_slow_run() {
  clear_pane
  slow_nodelist
  type_line "'$netloom' /d; echo exit=\$?"
  wait_for "Looking for Regions/Nets..." && return 0
  fail "slow run did not start"; screen; diagnose
  return 1
}
stop_slow_run() { kill "$writer" 2>/dev/null; wait "$writer" 2>/dev/null; }

# 1. A normal run shows the progress row finished with "Ok." in place.
cp "$top/examples/NODELIST.351" "$top/examples/NETLOOM.CFG" "$work/"
type_line "'$netloom'; echo exit=\$?"
if wait_for "exit=0"; then
  if screen | grep -q '^Looking for Regions/Nets\.\.\. Ok\. *$' && screen | grep -qx 'NETLOOM done\.'; then
    pass "normal run: progress row ends in Ok."
  else
    fail "normal run: screen is"; screen
  fi
  if screen | grep -q 'R2[0-9]'; then fail "normal run: progress leftovers on the screen"; screen; fi
else
  fail "normal run did not end"; screen
fi
check_mode "normal run"
rm -f "$work/NODELIST.351"

# 2. Esc typed during a slow read aborts the run.
if start_slow_run; then
  sleep 0.3
  tmux -L "$socket" send-keys Escape
  if wait_for "exit=1" && screen | grep -qF ' * Aborted! *'; then
    pass "Esc aborts with ' * Aborted! *' and exit status 1"
  else
    fail "Esc did not abort"; screen
  fi
fi
stop_slow_run
check_mode "after Esc"

# 3. An arrow key is one key, not an Esc.
if start_slow_run; then
  tmux -L "$socket" send-keys Up Down F5
  sleep 0.5
  if screen | grep -qF 'Aborted'; then fail "an arrow key aborted the run"; else pass "arrow and function keys do not abort"; fi
  tmux -L "$socket" send-keys C-c
  # 4. Ctrl+C ends the run the platform's way and the mode comes back.
  # An interactive shell drops the rest of the command line after SIGINT.
  sleep 0.5
  type_line "echo shell-is-back"
  if wait_for "shell-is-back" && [[ $(tmux -L "$socket" display-message -p '#{pane_current_command}') == bash ]]; then
    pass "Ctrl+C ends the run"
  else
    fail "Ctrl+C did not end the run"; screen
  fi
fi
stop_slow_run
check_mode "after Ctrl+C"

# 5. Control bytes in nodelist text show as glyphs and never reach the
# terminal as escape sequences.
clear_pane
rm -f "$work/NODELIST.001"
printf 'Zone,2,Z,T,C,31-1-1,9600\r\n;\r\nRegion,\033[2J\033]0;pwned\007\033[31m,Evil,T,C,31-2-2,9600\r\n' > "$work/NODELIST.001"
type_line "echo before-run; '$netloom' /d; echo exit=\$?"
if wait_for "exit=0"; then
  if screen | grep -qF 'before-run' && screen | grep -qF '←[2J←]0;pwned•←[31m:'; then
    pass "control bytes shown as code page 437 glyphs, screen not cleared"
  else
    fail "hostile region text reached the terminal"; screen
  fi
  title=$(tmux -L "$socket" display-message -p '#{pane_title}')
  [[ "$title" == *pwned* ]] && fail "the pane title was changed to '$title'"
else
  fail "hostile run did not end"; screen
fi

# 6. Started in the background, a run leaves the terminal alone and finishes.
clear_pane
cp "$top/examples/NODELIST.351" "$work/"
rm -f "$work/NODELIST.001"
type_line "'$netloom' > background.log & wait \$!; echo background-exit=\$?"
if wait_for "background-exit=0" && grep -qx 'NETLOOM done.' "$work/background.log"; then
  pass "a background run finishes without stopping on the terminal"
else
  fail "background run"; screen
fi
check_mode "after a background run"

# 7. Under a shell that is not interactive, nothing else puts the mode
# back, so each way a run ends or pauses must leave the terminal exactly as
# it found it: stty -a before and after, inside one sh -c.
netloom_pid() { pgrep -f "^$netloom( |$)" | head -n 1; }
type_line "stty -g > pristine"
# Starts "sh -c" with stty before, the command, stty after, then "<tag>-exit=".
# Each case starts from the mode the pane had at first, so one that leaves
# the terminal raw cannot hide the next one's fault.
start_in_sh() {
  clear_pane
  rm -f "$work/before" "$work/after"
  type_line "sh -c 'stty \`cat pristine\`; stty -a > before; $1; stty -a > after; echo $2-exit=\$?'"
}
compare_modes() {
  for _ in $(seq 100); do [[ -s "$work/after" ]] && break; sleep 0.1; done
  if [[ ! -s "$work/after" ]]; then
    fail "$1: the run did not end"; screen; diagnose
  elif cmp -s "$work/before" "$work/after"; then
    pass "$1: the terminal's mode is as before"
  else
    fail "$1: terminal mode changed: $(diff "$work/before" "$work/after" | tr '\n' ' ')"
  fi
}

# Signals to netloom alone, while it reads a slow list in raw mode.
for signal in INT TERM HUP QUIT USR1 ALRM; do
  slow_nodelist
  start_in_sh "'$netloom' /d" "$signal"
  if wait_for "Looking for Regions/Nets..."; then
    sleep 0.2
    kill -s "$signal" "$(netloom_pid)"
    compare_modes "SIG$signal under sh -c"
  else
    fail "SIG$signal: the run did not start"; screen
  fi
  stop_slow_run
done

# Esc typed into a run under sh -c tagged $1 aborts it, without Enter.
expect_esc_aborts() {
  tmux -L "$socket" send-keys Escape
  if wait_for "$1-exit=0" && screen | grep -qF ' * Aborted! *'; then
    pass "$2"
  else
    fail "$2: Esc did not abort"; screen
  fi
}

# Esc under sh -c, and Esc while the read waits on a list that stalls.
slow_nodelist stall
start_in_sh "'$netloom' /d" esc
if wait_for "Looking for Regions/Nets..."; then
  sleep 0.3
  expect_esc_aborts esc "Esc ends a run whose read waits for data"
  compare_modes "Esc under sh -c"
fi
stop_slow_run

# Esc while the open of a nodelist FIFO waits: no program writes to it.
rm -f "$work/NODELIST.001"
mkfifo "$work/NODELIST.001"
start_in_sh "'$netloom' /d" fifo
if wait_for "<NODELIST.001> for input..."; then
  sleep 0.3
  expect_esc_aborts fifo "Esc ends a run whose open of a FIFO waits for a writer"
  compare_modes "Esc while an open waits"
else
  fail "FIFO nodelist: the run did not reach the open"; screen; diagnose
fi
rm -f "$work/NODELIST.001"

# SIGPIPE: the console goes to head, which leaves after one row.
rm -f "$work/NODELIST.001"
cp "$top/examples/NODELIST.351" "$work/"
start_in_sh "'$netloom' | head -n 1" pipe
compare_modes "netloom | head -1"
if [[ -s "$work/ROUTE.FD" ]] && grep -q '^; Generated by NETLOOM' "$work/ROUTE.FD"; then
  pass "netloom | head -1: the run goes on to its routing file"
else
  fail "netloom | head -1: no routing file"
fi
rm -f "$work/ROUTE.FD"

# The console in less, then q.
if command -v less >/dev/null; then
  start_in_sh "'$netloom' | less" less
  if wait_for "NETLOOM done."; then
    tmux -L "$socket" send-keys q
    compare_modes "netloom | less, then q"
  else
    fail "less did not show the console"; screen
  fi
fi
rm -f "$work/NODELIST.351"

# The console in less while the list still arrives: the terminal's keys
# belong to less. less takes a key once it has a screenful or the end of
# its input, so the q typed meanwhile waits in the terminal for less, and
# netloom, still reading, must leave it there; once the list is in, the
# run writes its routing file and less quits on that q.
if command -v less >/dev/null; then
  rm -f "$work/ROUTE.FD"
  slow_nodelist
  start_in_sh "'$netloom' | less" slowless
  if wait_for "Looking for Independent Nodes... Ok."; then
    sleep 0.3
    tmux -L "$socket" send-keys q
    sleep 0.5
    [[ -n "$(netloom_pid)" ]] || fail "netloom | less on a slow list: the run ended before the list"
    stop_slow_run
    shell_pid=$(pgrep -P "$(tmux -L "$socket" display-message -p '#{pane_pid}')" -x sh)
    for _ in $(seq 100); do pgrep -P "$shell_pid" -x less >/dev/null || break; sleep 0.1; done
    if pgrep -P "$shell_pid" -x less >/dev/null; then
      fail "netloom | less on a slow list: the q did not reach less"; screen; diagnose
      tmux -L "$socket" send-keys q
    else
      pass "netloom | less on a slow list: the q typed during the run quits less"
    fi
    compare_modes "netloom | less on a slow list, then q"
    if grep -q '^; Generated by NETLOOM' "$work/ROUTE.FD" 2>/dev/null; then
      pass "netloom | less on a slow list: the run still writes its routing file"
    else
      fail "netloom | less on a slow list: no routing file"
    fi
  else
    fail "less did not show the console of a slow run"; screen
  fi
  stop_slow_run
  rm -f "$work/ROUTE.FD"
fi

# Ctrl+Z, then fg: raw mode is back, so Esc acts without Enter.
slow_nodelist
start_in_sh "'$netloom' /d" fg
if wait_for "Looking for Regions/Nets..."; then
  tmux -L "$socket" send-keys C-z
  sleep 0.5
  type_line "fg"
  sleep 0.5
  expect_esc_aborts fg "Ctrl+Z, fg: Esc acts again without Enter"
  compare_modes "Ctrl+Z, fg"
else
  fail "Ctrl+Z, fg: the run did not start"; screen
fi
stop_slow_run

# Ctrl+Z, then bg: the run ends by itself in the background.
slow_nodelist
start_in_sh "'$netloom' /d > bg.log" bg
if wait_for "sh -c"; then
  for _ in $(seq 100); do grep -q "Looking for Regions" "$work/bg.log" 2>/dev/null && break; sleep 0.1; done
  tmux -L "$socket" send-keys C-z
  sleep 0.5
  type_line "bg"
  sleep 0.5
  stop_slow_run
  if wait_for "bg-exit="; then
    pass "Ctrl+Z, bg: the run ends in the background"
  else
    fail "Ctrl+Z, bg: the run did not end"; screen; diagnose
  fi
  # stty in the background job now reads the interactive shell's own mode,
  # so only the end of the run tells here.
else
  fail "Ctrl+Z, bg: the run did not start"; screen
fi

check_mode "after the job-control runs"

if [[ $failures -gt 0 ]]; then
  echo "$failures terminal check(s) failed"
  exit 1
fi
echo "all terminal checks passed"
