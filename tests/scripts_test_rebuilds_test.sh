#!/usr/bin/env bash
# scripts/test on a build folder configured without tests (the README's
# Install step) switches them on and builds them, instead of running an old
# test binary. Usage: scripts_test_rebuilds_test.sh SOURCE_DIR
set -euo pipefail
source=$(realpath "$1")
build=$(mktemp -d)
trap 'rm -rf "$build"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
cmake -S "$source" -B "$build" -DCMAKE_BUILD_TYPE=Release -DNETLOOM_TESTS=OFF >/dev/null
cmake --build "$build" --target netloom -j "$(nproc)" >/dev/null
[[ ! -e "$build/netloom_tests" ]] || fail "tests built with NETLOOM_TESTS=OFF"
NETLOOM_BUILD_DIR="$build" NETLOOM_BUILD_ONLY=1 "$source/scripts/test" >/dev/null
grep -q '^NETLOOM_TESTS:BOOL=ON$' "$build/CMakeCache.txt" || fail "NETLOOM_TESTS is still off"
[[ -x "$build/netloom_tests" && -x "$build/netloom_e2e_tests" ]] || fail "test binaries not built"
echo "ok: scripts/test switched the tests on and built them in a folder configured without them"
