#!/usr/bin/env bash
# Runs one test program on its own X server under the openbox window
# manager, so that windows get real frames. Exit 77: no openbox (skipped).
set -u
command -v openbox >/dev/null 2>&1 || { echo "openbox fehlt: Test übersprungen"; exit 77; }
command -v xvfb-run >/dev/null 2>&1 || { echo "xvfb-run fehlt: Test übersprungen"; exit 77; }
innen='
openbox --sm-disable >/dev/null 2>&1 &
wm=$!
# Wait until the window manager has taken the screen.
for i in $(seq 1 50); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
  sleep 0.1
done
"$@"
code=$?
kill $wm 2>/dev/null
wait $wm 2>/dev/null
exit $code
'
exec xvfb-run -a -s "-screen 0 1280x1024x24" sh -c "$innen" sh "$@"
