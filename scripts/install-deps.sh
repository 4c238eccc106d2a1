#!/usr/bin/env bash
# Installs the Debian packages the build needs. As root it runs apt-get;
# otherwise it prints the one apt-get line to run. Alone it installs what
# building and playing need (make play);
#   --test  also GoogleTest, Google Benchmark, tmux and Graphviz (talvo-dump
#           --map-svg) for the tests (make test)
#   --fuzz  also clang for the libFuzzer targets
#   --web   also emscripten for the web page, chromium and node for its tests
#   --deb   also dpkg-dev and file, which CPack's Debian package needs, and
#           lintian, which checks it
#   --format  also clang-format, for scripts/check-format.sh
set -euo pipefail

packages=(cmake make g++ pkg-config libncurses-dev libtomlplusplus-dev)
for option in "$@"; do
  case "$option" in
    --test) packages+=(libgtest-dev libgmock-dev libbenchmark-dev tmux graphviz) ;;
    --fuzz) packages+=(clang libclang-rt-14-dev) ;;
    --deb) packages+=(dpkg-dev file lintian) ;;
    --format) packages+=(clang-format) ;;
    --web)
      packages+=(emscripten chromium nodejs)
      # npm comes with some builds of nodejs; Debian's is a package of its own.
      command -v npm >/dev/null || packages+=(npm) ;;
    *) echo "install-deps.sh: unknown option $option" >&2; exit 2 ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
  echo "Missing packages. Run:"
  echo "  sudo apt-get install -y ${missing[*]}"
  exit 1
fi
