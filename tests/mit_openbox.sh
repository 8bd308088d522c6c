#!/usr/bin/env bash
# Runs one test program on its own X server under the openbox window
# manager, so that windows get real frames. Exit 77: no openbox (skipped).
# KESTRO_ZEITLIMIT is the test's time limit in seconds: on a loaded machine
# the window manager may take long to take the screen, and the test waits
# for it up to half that limit, leaving the rest to the test itself.
set -u
command -v openbox >/dev/null 2>&1 || { echo "openbox fehlt: Test übersprungen"; exit 77; }
command -v xvfb-run >/dev/null 2>&1 || { echo "xvfb-run fehlt: Test übersprungen"; exit 77; }
innen='
frist=$(( ${KESTRO_ZEITLIMIT:-300} / 2 ))
openbox --sm-disable >/dev/null 2>&1 &
wm=$!
# Wait until the window manager has taken the screen, as long as it takes.
start=$(date +%s)
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; do
  if ! kill -0 $wm 2>/dev/null; then
    wait $wm
    echo "Kein Fenstermanager: openbox hat sich beendet (Code $?), bevor es den Bildschirm übernommen hat." >&2
    exit 1
  fi
  if [ $(( $(date +%s) - start )) -ge $frist ]; then
    echo "Kein Fenstermanager: openbox hat den Bildschirm nach $frist s nicht übernommen." >&2
    kill $wm 2>/dev/null
    exit 1
  fi
  sleep 0.1
done
"$@"
code=$?
kill $wm 2>/dev/null
wait $wm 2>/dev/null
exit $code
'
exec xvfb-run -a -s "-screen 0 1280x1024x24" sh -c "$innen" sh "$@"
