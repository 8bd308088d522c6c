#!/usr/bin/env bash
# Runs one test program on an X server of its own under the openbox window
# manager, so that windows get real frames. Exit 77: no X server or openbox
# (skipped).
#
# The server picks its display number itself (-displayfd): tests that start
# at the same moment never meet on one display, as they can when a wrapper
# looks for a free number first and takes it later. KESTRO_ZEITLIMIT is the
# test's time limit in seconds: on a loaded machine the server and the window
# manager may take long to start, and the start may take up to half that
# limit, leaving the rest to the test itself.
set -u
for p in Xvfb openbox xauth xprop; do
  command -v $p >/dev/null 2>&1 || { echo "$p fehlt: Test übersprungen"; exit 77; }
done
frist=$(( ${KESTRO_ZEITLIMIT:-300} / 2 ))
start=$(date +%s)
uebrig() { echo $(( frist - ($(date +%s) - start) )); }

ordner=$(mktemp -d "${TMPDIR:-/tmp}/kestro-x.XXXXXX") || exit 1
server=""
wm=""
aufraeumen() {
  [ -n "$wm" ] && kill $wm 2>/dev/null && wait $wm 2>/dev/null
  [ -n "$server" ] && kill $server 2>/dev/null && wait $server 2>/dev/null
  rm -rf "$ordner"
}
trap aufraeumen EXIT
trap 'exit 143' TERM INT

# The server reads its cookie before its number is known; it takes every
# cookie of the file whatever display the entry names.
export XAUTHORITY="$ordner/Xauthority"
keks=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
: >"$XAUTHORITY"
xauth -q -f "$XAUTHORITY" add :0 . "$keks" || exit 1

mkfifo "$ordner/nummer" || exit 1
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -auth "$XAUTHORITY" \
  3>"$ordner/nummer" >"$ordner/Xvfb.log" 2>&1 &
server=$!
# The server writes its number once it takes connections. The read gives up
# with the time left, or at once when the server ends (the pipe closes).
nummer=""
read -r -t "$(uebrig)" nummer <"$ordner/nummer"
if [ -z "$nummer" ]; then
  echo "Kein X-Server: Xvfb hat in $frist s keine Anzeige geöffnet." >&2
  cat "$ordner/Xvfb.log" >&2
  exit 1
fi
export DISPLAY=":$nummer"
xauth -q -f "$XAUTHORITY" add "$DISPLAY" . "$keks" || exit 1

# Starts openbox and waits until it has taken the screen. On a loaded machine
# its start can fail; it gets a second chance within the same time.
fenstermanager() {
  openbox --sm-disable >"$ordner/openbox.log" 2>&1 &
  wm=$!
  until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; do
    if ! kill -0 $wm 2>/dev/null; then
      wait $wm
      echo "openbox hat sich beendet (Code $?), bevor es den Bildschirm übernommen hat:" >&2
      cat "$ordner/openbox.log" >&2
      wm=""
      return 1
    fi
    [ "$(uebrig)" -le 0 ] && return 2
    sleep 0.1
  done
}
fenstermanager
stand=$?
[ $stand -eq 1 ] && { fenstermanager; stand=$?; }
if [ $stand -ne 0 ]; then
  echo "Kein Fenstermanager: openbox hat den Bildschirm nach $frist s nicht übernommen." >&2
  exit 1
fi

"$@"
code=$?
exit $code
