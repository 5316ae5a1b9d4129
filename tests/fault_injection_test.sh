#!/usr/bin/env bash
# A signal at every system call of a run, by strace's fault injection: each
# run gets SIGTERM (or SIGKILL) at the n-th call of one system call, for
# every call the run makes. Whatever the moment, the routing file must be
# last week's byte for byte or this week's whole, and nothing may be left
# beside it (SIGKILL: but for the instant between naming the new file and
# its rename). Also: an interrupted fsync, and the directory's fsync.
# Usage: fault_injection_test.sh path/to/netloom source-dir [directory...]
set -uo pipefail

netloom=$(realpath "$1")
top=$2
shift 2
command -v strace >/dev/null || { echo "strace is not installed: skipped"; exit 77; }
strace -o /dev/null true 2>/dev/null || { echo "strace may not trace here: skipped"; exit 77; }

# On the file system of the temporary directory, and on tmpfs where there is one.
bases=("$@")
if [[ ${#bases[@]} -eq 0 ]]; then
  bases=("${TMPDIR:-/tmp}")
  [[ -d /dev/shm && -w /dev/shm ]] && bases+=(/dev/shm)
fi

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
old=$'; last week\r\nroute-to 2:240/0 2:24/*\r\n'

# A fresh run directory under $1 with the example list and template and
# last week's routing file; prints its path.
fresh_run() {
  local dir
  dir=$(mktemp -d "$1/netloom-sweep-XXXXXX")
  cp "$top/examples/NODELIST.351" "$top/examples/NETLOOM.CFG" "$dir/"
  printf '%s' "$old" > "$dir/ROUTE.FD"
  echo "$dir"
}

# The routing file is last week's, or this week's whole (its first line,
# the time, aside); prints which.
routing_file_state() {
  if [[ "$(cat "$1/ROUTE.FD"; echo x)" == "${old}x" ]]; then
    echo old
  elif cmp -s <(sed 1d "$1/ROUTE.FD") "$scratch/new"; then
    echo new
  else
    echo broken
  fi
}

for base in "${bases[@]}"; do
  fs="$(stat -f -c %T "$base") ($base)"
  # The reference: a run without faults, and the system calls it makes.
  dir=$(fresh_run "$base")
  (cd "$dir" && strace -o "$scratch/trace" "$netloom" </dev/null >/dev/null) ||
    fail "$fs: the reference run failed"
  sed 1d "$dir/ROUTE.FD" > "$scratch/new"
  if ! sed -n '/^rename(/,$p' "$scratch/trace" | grep -A1 'O_DIRECTORY' | grep -q '^fsync('; then
    fail "$fs: no fsync of the directory after the rename"
  fi
  rm -rf "$dir"
  mapfile -t calls < <(sed -nE 's/^([a-z_0-9]+)\(.*/\1/p' "$scratch/trace" | sort | uniq -c |
    awk '{print $2 ":" $1}')

  for signal in TERM KILL; do
    runs=0 kept=0 replaced=0 left=0
    for entry in "${calls[@]}"; do
      call=${entry%%:*}
      count=${entry##*:}
      [[ $call == execve ]] && continue  # before netloom runs at all
      for ((n = 1; n <= count; n++)); do
        dir=$(fresh_run "$base")
        # The shell's own "Terminated" or "Killed" row goes with stderr.
        (cd "$dir" && strace -o /dev/null -e "inject=$call:signal=SIG$signal:when=$n" \
          "$netloom" </dev/null >/dev/null) 2>/dev/null
        status=$?
        runs=$((runs + 1))
        state=$(routing_file_state "$dir")
        case $state in
          old) kept=$((kept + 1)) ;;
          new) replaced=$((replaced + 1)) ;;
          *) fail "$fs SIG$signal at $call #$n: the routing file is neither last week's nor whole" ;;
        esac
        extra=$(find "$dir" -mindepth 1 -printf '%f\n' | grep -vxE 'NODELIST\.351|NETLOOM\.CFG|ROUTE\.FD')
        if [[ -n $extra ]]; then
          if [[ $signal == KILL && $call == rename && $extra == .ROUTE.FD.* ]]; then
            left=$((left + 1))  # killed between the link and the rename
          else
            fail "$fs SIG$signal at $call #$n: left $extra"
          fi
        fi
        if [[ $signal == TERM && $status -ne 143 && ! ($status -eq 0 && $call == exit_group) ]]; then
          fail "$fs SIGTERM at $call #$n: exit status $status"
        fi
        if [[ $signal == KILL && $status -ne 137 ]]; then
          fail "$fs SIGKILL at $call #$n: exit status $status"
        fi
        rm -rf "$dir"
      done
    done
    echo "$fs SIG$signal at each of $runs system calls: old file kept $kept, new file whole $replaced, a named new file left $left"
  done

  # An fsync that a signal interrupts is made again: an ordinary run.
  dir=$(fresh_run "$base")
  (cd "$dir" && strace -o /dev/null -e inject=fsync:error=EINTR:when=1 "$netloom" </dev/null >/dev/null)
  status=$?
  [[ $status -eq 0 && $(routing_file_state "$dir") == new ]] ||
    fail "$fs: an interrupted fsync ended the run with $status"
  rm -rf "$dir"
done

# Written in place, as with a second name or in a directory that takes no
# new file (seen by an ordinary user): SIGTERM at every system call leaves
# last week's content under every name, or this week's whole. A SIGKILL
# while the new content goes over the old one is beyond any in-place write.
prepare_in_place() {
  chmod 0755 "$1"
  case $2 in
    "hard link") ln "$1/ROUTE.FD" "$1/ROUTE.BAK" ;;
    "read-only directory") chmod 0666 "$1/ROUTE.FD" && chmod 0555 "$1" ;;
  esac
}
as_user=(-u nobody)
for setup in "hard link" "read-only directory"; do
  user=()
  if [[ $setup == "read-only directory" ]]; then
    if [[ $(id -u) -ne 0 ]] ||
      ! (cd / && strace "${as_user[@]}" -o /dev/null "$netloom" --version >/dev/null); then
      echo "$setup: needs root and a binary that user nobody can run: skipped"
      continue
    fi
    user=("${as_user[@]}")
  fi
  dir=$(fresh_run "${bases[0]}")
  prepare_in_place "$dir" "$setup"
  (cd "$dir" && strace "${user[@]}" -o "$scratch/trace" "$netloom" </dev/null >/dev/null) ||
    fail "$setup: the reference run failed"
  [[ $(routing_file_state "$dir") == new ]] || fail "$setup: the reference run wrote no whole file"
  chmod -R u+w "$dir" && rm -rf "$dir"
  mapfile -t calls < <(sed -nE 's/^([a-z_0-9]+)\(.*/\1/p' "$scratch/trace" | sort | uniq -c |
    awk '{print $2 ":" $1}')
  runs=0 kept=0 replaced=0
  for entry in "${calls[@]}"; do
    call=${entry%%:*}
    count=${entry##*:}
    [[ $call == execve ]] && continue
    for ((n = 1; n <= count; n++)); do
      dir=$(fresh_run "${bases[0]}")
      prepare_in_place "$dir" "$setup"
      (cd "$dir" && strace "${user[@]}" -o /dev/null -e "inject=$call:signal=SIGTERM:when=$n" \
        "$netloom" </dev/null >/dev/null) 2>/dev/null
      status=$?
      runs=$((runs + 1))
      case $(routing_file_state "$dir") in
        old) kept=$((kept + 1)) ;;
        new) replaced=$((replaced + 1)) ;;
        *) fail "$setup, SIGTERM at $call #$n: the routing file is neither last week's nor whole" ;;
      esac
      [[ $setup != "hard link" || "$dir/ROUTE.FD" -ef "$dir/ROUTE.BAK" ]] ||
        fail "$setup, SIGTERM at $call #$n: the two names no longer share the file"
      extra=$(find "$dir" -mindepth 1 -printf '%f\n' | grep -vxE 'NODELIST\.351|NETLOOM\.CFG|ROUTE\.FD|ROUTE\.BAK')
      [[ -z $extra ]] || fail "$setup, SIGTERM at $call #$n: left $extra"
      if [[ $status -ne 143 && ! ($status -eq 0 && $call == exit_group) ]]; then
        fail "$setup, SIGTERM at $call #$n: exit status $status"
      fi
      chmod -R u+w "$dir" && rm -rf "$dir"
    done
  done
  echo "$setup: SIGTERM at each of $runs system calls: old content kept $kept, new content whole $replaced"
done

if [[ $failures -gt 0 ]]; then
  echo "$failures fault injection check(s) failed"
  exit 1
fi
echo "all fault injection checks passed"
