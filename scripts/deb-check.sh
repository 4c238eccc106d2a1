#!/usr/bin/env bash
# Checks the Debian package that `make deb` built: its control fields, the
# owners and places of its files, lintian (no error and no warning), and the
# installed tree itself, unpacked into a throwaway root with dpkg -x, where
# the installed demo must play its winning walkthrough with the installed
# program.
#   scripts/deb-check.sh [BUILD_DIR]   (build-deb by default)
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build-deb}
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
arch=$(dpkg --print-architecture)
deb=$build/talvo_${version}_${arch}.deb
if [ ! -f "$deb" ]; then
  echo "deb check: no $deb (make deb builds it)" >&2
  exit 1
fi

failed=0
field() { dpkg-deb --field "$deb" "$1"; }
expect() {  # FIELD PATTERN: the field must match the extended regular expression
  local value
  value=$(field "$1")
  if ! grep -Eq "$2" <<<"$value"; then
    echo "deb check: $1 is '$value', expected $2" >&2; failed=1
  fi
}
expect Package '^talvo$'
expect Version "^${version//./\\.}$"
expect Architecture "^${arch}$"
expect Section '^games$'
expect Maintainer '^[^<]+ <[^>]+@[^>]+>$'
expect Installed-Size '^[0-9]+$'
# Found by dpkg-shlibdeps from the programs' shared libraries.
expect Depends 'libc6 \(>= [0-9.]+\)'
expect Depends 'libstdc\+\+6 \(>= [0-9.]+\)'
expect Depends 'libncursesw6 \(>= [0-9.]+\)'
# A one-line summary and a long description below it.
description=$(field Description)
if [ "$(wc -l <<<"$description")" -lt 3 ]; then
  echo "deb check: the description has no long part" >&2; failed=1
fi

listing=$(dpkg-deb --contents "$deb")
if grep -v ' root/root ' <<<"$listing"; then
  echo "deb check: the files above are not owned by root" >&2; failed=1
fi
if awk '{ print $6 }' <<<"$listing" | grep -Ev '^\./(usr/.*)?$'; then
  echo "deb check: the files above are outside /usr" >&2; failed=1
fi
if awk '{ print $6 }' <<<"$listing" | grep -E '^\./usr/(bin|sbin)/'; then
  echo "deb check: the programs above are not in /usr/games" >&2; failed=1
fi

# Debian's own checks: errors and warnings fail; the informational tags
# that remain are shown.
if ! lintian --fail-on error,warning --display-info "$deb" 2> >(grep -v 'running with root privileges' >&2); then
  echo "deb check: lintian found the faults above" >&2; failed=1
fi
[ "$failed" -eq 0 ] || exit 1

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg -x "$deb" "$root"
games/demo/install-smoke.sh --prefix "$root/usr" games/demo/win.txt games/demo/win.golden
echo "deb check: $deb is sound"
