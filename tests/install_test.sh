#!/usr/bin/env bash
# Installs into a temporary prefix and runs the installed binary; builds the
# Debian package and checks what it holds; renders the manual page.
# Usage: install_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$(realpath "$1")
source=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# 1. cmake --install into a prefix, then a run of the installed binary.
cmake --install "$build" --prefix "$work/prefix" >/dev/null
[[ -x "$work/prefix/bin/netloom" ]] || fail "bin/netloom not installed"
[[ -f "$work/prefix/share/man/man1/netloom.1.gz" ]] || fail "share/man/man1/netloom.1.gz not installed"
[[ -x "$work/prefix/share/netloom/weekly-update.sh" ]] || fail "share/netloom/weekly-update.sh not installed"
[[ -x "$work/prefix/bin/netloom-weekly" ]] || fail "bin/netloom-weekly not installed"
[[ -f "$work/prefix/share/man/man1/netloom-weekly.1.gz" ]] || fail "netloom-weekly.1.gz not installed"
"$work/prefix/bin/netloom-weekly" --help | grep -q '^usage: netloom-weekly ' || fail "netloom-weekly --help"
for f in README.md copyright changelog.gz examples/NODELIST.351 examples/templates/squish/NETLOOM.CFG \
  examples/systemd/netloom-weekly.service examples/systemd/netloom-weekly.timer; do
  [[ -f "$work/prefix/share/doc/netloom/$f" ]] || fail "share/doc/netloom/$f not installed"
done
mkdir "$work/run" && cp "$source/examples/NODELIST.351" "$source/examples/NETLOOM.CFG" "$work/run/"
(cd "$work/run" && "$work/prefix/bin/netloom" </dev/null >console.txt) || fail "installed binary failed"
grep -qx 'NETLOOM done.' "$work/run/console.txt" || fail "installed binary did not finish"
grep -q '^route-to 2:240/0 ' "$work/run/ROUTE.FD" || fail "installed binary wrote no route statement"
# Linked against the shared C library, as every Debian binary is.
kind=$(file -b "$work/prefix/bin/netloom")
[[ $kind == *"dynamically linked"* ]] || fail "bin/netloom is not dynamically linked: $kind"
echo "ok: cmake --install gives bin/netloom (dynamically linked), the manual page and share/doc/netloom, and the binary runs"

# 2. The Debian package (a sanitized build is never shipped: it needs the
# sanitizer runtimes, so its package is not checked).
if grep -q '^NETLOOM_SANITIZE:BOOL=ON$' "$build/CMakeCache.txt"; then
  echo "sanitized build: package check skipped"
elif command -v dpkg-deb >/dev/null; then
  (cd "$work" && cpack --config "$build/CPackConfig.cmake" -B "$work/package" >/dev/null) || fail "cpack failed"
  deb=$(ls "$work"/package/netloom_*_*.deb)
  [[ $(basename "$deb") =~ ^netloom_[0-9.]+_[a-z0-9]+\.deb$ ]] || fail "package name $(basename "$deb")"
  contents=$(dpkg-deb -c "$deb")
  grep -q '\./usr/bin/netloom$' <<<"$contents" || fail "no usr/bin/netloom in the package"
  grep -q '\./usr/share/man/man1/netloom.1.gz$' <<<"$contents" || fail "no netloom.1.gz in the package"
  grep -q '\./usr/share/doc/netloom/copyright$' <<<"$contents" || fail "no copyright in the package"
  grep -q '\./usr/share/netloom/weekly-update.sh$' <<<"$contents" || fail "no weekly script"
  grep -q '\./usr/bin/netloom-weekly$' <<<"$contents" || fail "no usr/bin/netloom-weekly in the package"
  grep -q '\./usr/share/man/man1/netloom-weekly.1.gz$' <<<"$contents" || fail "no netloom-weekly.1.gz"
  [[ "$(dpkg-deb -f "$deb" Recommends)" == unzip ]] || fail "the package does not recommend unzip"
  ! grep -q '/lintian/' <<<"$contents" || fail "the package carries lintian overrides"
  # Depends is what dpkg-shlibdeps finds for the packaged binary: the
  # libraries it names, at the versions of the symbols it uses.
  depends=$(dpkg-deb -f "$deb" Depends)
  [[ "$depends" =~ (^|\ )libc6\ \(\>=\ [0-9.]+\) ]] || fail "Depends names no libc6 version: '$depends'"
  mkdir -p "$work/unpacked/debian" && touch "$work/unpacked/debian/control"
  dpkg-deb -x "$deb" "$work/unpacked"
  shlibs=$(cd "$work/unpacked" && dpkg-shlibdeps -O usr/bin/netloom 2>/dev/null)
  [[ "$shlibs" == "shlibs:Depends=$depends" ]] || fail "Depends '$depends', dpkg-shlibdeps: '$shlibs'"
  echo "ok: $(basename "$deb") holds usr/bin/netloom, the manual page and the examples, no lintian override, depends on $depends"
  if command -v lintian >/dev/null; then
    status=0
    report=$(lintian --no-override --fail-on error,warning "$deb" 2>&1) || status=$?
    report=$(grep -v 'running with root privileges' <<<"$report" || true)
    [[ $status -eq 0 ]] || fail "lintian: $report"
    echo "ok: lintian reports no error and no warning${report:+ ($report)}"
  fi
else
  echo "dpkg-deb is not installed: package check skipped"
fi

# 3. The manual pages render without a single warning, in groff and mandoc.
for page in netloom.1 netloom-weekly.1; do
  if command -v mandoc >/dev/null; then
    lint=$(mandoc -T lint "$source/doc/$page" 2>&1) || true
    [[ -z "$lint" ]] || fail "mandoc -T lint: $lint"
    echo "ok: mandoc -T lint finds nothing in $page"
  fi
  if command -v groff >/dev/null; then
    warnings=$(groff -man -Tutf8 -ww -z "$source/doc/$page" 2>&1)
    [[ -z "$warnings" ]] || fail "groff warns: $warnings"
    echo "ok: groff renders $page without warnings"
  fi
done
echo "all install checks passed"
