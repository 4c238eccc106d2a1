#!/usr/bin/env bash
# What a real screen reader says of the reader view: Debian's orca (with
# xvfb, at-spi2-core) on a virtual display, the page in chromium with its
# accessibility on, a few commands typed; prints what orca spoke, from its
# debug log. Not part of `make test-web` (it needs orca installed):
#
#   apt-get install --no-install-recommends orca xvfb   # once
#   make web && tests/web/orca/run.sh [screen|reader]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'kill "$xvfb" 2>/dev/null || true; rm -rf "$work"' EXIT
display=:$((90 + RANDOM % 9))
Xvfb "$display" -screen 0 1280x900x24 >"$work/xvfb.log" 2>&1 &
xvfb=$!
sleep 1
DISPLAY=$display dbus-run-session -- bash -c '
  /usr/libexec/at-spi-bus-launcher --launch-immediately &
  sleep 1
  gsettings set org.gnome.desktop.interface toolkit-accessibility true 2>/dev/null || true
  orca --replace --debug-file="$1/orca.log" >"$1/orca.out" 2>&1 &
  orca=$!
  sleep 4
  timeout 120 node "$2/drive.mjs" "$3"
  sleep 2
  kill -INT "$orca"
  sleep 2
' run "$work" "$here" "${1:-reader}" 2>/dev/null
python3 - "$work/orca.log" <<'PY'
import re, sys
log = open(sys.argv[1], encoding='utf-8', errors='replace').read()
for m in re.finditer(r"(\d\d:\d\d:\d\d\.\d+) - SPEECH OUTPUT: '(.*?)'\{'established': False\}", log, re.S):
    said = ' '.join(m.group(2).split())
    if 'WEB SAY ALL' not in said:
        print(m.group(1), said)
PY
