#!/usr/bin/env bash
# Checks the layout of the C++ sources with clang-format and the project's
# .clang-format: every .cpp and .h that git knows under src, tools, tests,
# bench, fuzz and examples, but those listed in .clang-format-exclude. A new
# file is checked from its first commit. Prints each file that differs with
# the changes clang-format would make; exits 1 when there is one.
#   scripts/check-format.sh          the whole tree (a few seconds)
#   scripts/check-format.sh FILE...  only these files (excluded or not)
set -euo pipefail
cd "$(dirname "$0")/.."

command -v clang-format >/dev/null || { echo "check-format.sh: clang-format is not installed (scripts/install-deps.sh --format)" >&2; exit 2; }

if [ $# -gt 0 ]; then
  files=("$@")
else
  mapfile -t files < <(git ls-files 'src/*.cpp' 'src/*.h' 'tools/*.cpp' 'tools/*.h' 'tests/*.cpp' 'tests/*.h' \
                         'bench/*.cpp' 'bench/*.h' 'fuzz/*.cpp' 'fuzz/*.h' 'examples/*.cpp' 'examples/*.h' |
                       grep -vxF -f <(grep -v '^#' .clang-format-exclude))
fi

bad=0
for f in "${files[@]}"; do
  if ! clang-format --dry-run --Werror "$f" >/dev/null 2>&1; then
    bad=1
    echo "--- $f is not in the layout of .clang-format (clang-format -i $f):"
    clang-format "$f" | diff "$f" - || true
  fi
done
[ "$bad" -eq 0 ] && echo "check-format.sh: ${#files[@]} files in the layout of .clang-format"
exit "$bad"
