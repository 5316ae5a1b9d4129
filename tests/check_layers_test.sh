#!/usr/bin/env bash
# scripts/check-layers is green on the tree and turns red, naming the file
# and the rule, when one include that breaks a rule is planted in a copy of
# the sources; and stays green for the includes the rules allow.
# Usage: check_layers_test.sh SOURCE_DIR
set -euo pipefail
source=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*"
  exit 1
}

# A fresh copy of what the check reads, with one line added to one file
# (a pattern names the first file it matches); sets file to that file.
copy_with() {
  local pattern=$1 line=$2 matches
  rm -rf "$work/tree"
  mkdir -p "$work/tree/scripts"
  cp -r "$source/src" "$source/tests" "$source/fuzz" "$source/bench" "$work/tree/"
  cp "$source/scripts/check-layers" "$work/tree/scripts/"
  file=
  [[ -n $pattern ]] || return 0
  matches=$(cd "$work/tree" && compgen -G "$pattern" | sort | head -n 1) || true
  [[ -n $matches ]] || fail "no file $pattern in the tree"
  file=$matches
  printf '%s\n' "$line" >>"$work/tree/$file"
}

copy_with "" ""
output=$(bash "$work/tree/scripts/check-layers") || fail "red on the tree: $output"
echo "ok: green on the tree"

# file (or pattern) | planted line | what the report must say
red_cases=(
  'src/files/line_reader.cpp|#include "platform/posix/posix_file_system.h"|only main.cpp and platform/posix/ may include platform/posix/posix_file_system.h'
  'src/files/line_reader.cpp|#include "platform/fake/fake_platform.h"|only tests may include platform/fake/fake_platform.h'
  'src/files/line_reader.cpp|#include "testing/test_files.h"|only tests may include testing/test_files.h'
  'src/files/line_reader.cpp|#include <unistd.h>|the system header <unistd.h> belongs in platform/posix/'
  'src/text/text_ops.cpp|#  include <sys/mman.h>|the system header <sys/mman.h> belongs in platform/posix/'
  'src/platform/file_names.cpp|#include <fcntl.h>|the system header <fcntl.h> belongs in platform/posix/'
  'src/console/console.cpp|#include <platform/fake/fake_platform.h>|only tests may include platform/fake/fake_platform.h'
  'src/files/line_reader.cpp|#include "../platform/posix/posix_clock.h"|only main.cpp and platform/posix/ may include platform/posix/posix_clock.h'
  'tests/e2e_test.cpp|#include "platform/posix/posix_terminal.h"|only main.cpp and platform/posix/ may include platform/posix/posix_terminal.h'
  'bench/read_loop.cpp|#include "testing/test_files.h"|only tests may include testing/test_files.h'
  'src/files/line_reader.cpp|#include "run/run_program.h"|files may not include run'
  'src/nodelist/fields.cpp|#include "routing/header_time.h"|nodelist may not include routing'
  'src/files/line_reader.cpp|#include <run/run_program.h>|files may not include run'
  'src/files/line_reader.cpp|#include "files/../run/run_program.h"|files may not include run'
  'src/files/line_reader.cpp|#include "platform/../platform/fake/fake_platform.h"|only tests may include platform/fake/fake_platform.h'
  'src/files/line_reader.cpp|#include "unistd.h"|the system header <unistd.h> belongs in platform/posix/'
  'src/platform/posix/posix_clock.cpp|#include "../fake/fake_platform.h"|only tests may include platform/fake/fake_platform.h'
  'tests/e2e_test.cpp|#include "../src/platform/posix/posix_terminal.h"|only main.cpp and platform/posix/ may include platform/posix/posix_terminal.h'
)
for entry in "${red_cases[@]}"; do
  IFS='|' read -r pattern line expected <<<"$entry"
  copy_with "$pattern" "$line"
  status=0
  output=$(bash "$work/tree/scripts/check-layers") || status=$?
  [[ $status -ne 0 ]] || fail "green with '$line' in $file"
  [[ $output == *"$file:"*"$expected"* ]] || fail "'$line' in $file: the report says '$output'"
  echo "ok: red with '$line' in $file"
done

# Includes the rules allow.
green_cases=(
  'src/platform/posix/posix_*.cpp|#include <unistd.h>'
  'src/platform/posix/*_test.cpp|#include "platform/posix/posix_terminal.h"'
  'src/platform/posix/*_test.cpp|#include "platform/fake/fake_platform.h"'
  'src/main.cpp|#include "platform/posix/posix_terminal.h"'
  'src/files/line_reader_test.cpp|#include <unistd.h>'
  'tests/run_binary.cpp|#include <sys/wait.h>'
  'fuzz/run_fuzz.cpp|#include "testing/test_files.h"'
  'src/platform/fake/fake_platform.cpp|#include "testing/test_files.h"'
  'src/files/line_reader.cpp|#include <immintrin.h>'
  'src/routing/header_time.cpp|#include <ctime>'
  'src/files/line_reader.cpp|#include <text/text_ops.h>'
  'src/run/command_line.cpp|#include "../files/line_reader.h"'
  'src/platform/posix/posix_clock.cpp|#include "./posix_terminal.h"'
)
for entry in "${green_cases[@]}"; do
  IFS='|' read -r pattern line <<<"$entry"
  copy_with "$pattern" "$line"
  output=$(bash "$work/tree/scripts/check-layers") || fail "red with '$line' in $file: $output"
  echo "ok: green with '$line' in $file"
done
echo "all layer checks passed"
