#!/usr/bin/env bash
# End-to-end print: a private CUPS server with a PDF queue that writes into
# this run's own folder, a job printed through the program's printer path, and
# the PDF's text read back.
# Usage: druck_cups.sh <program> [pages text...]: the program prints to the
# default printer; the PDF of its last job must have that many pages (default
# 2) and hold every text (default the two texts of tst_druckcups). It may
# turn the queue away from jobs and back (cupsreject, cupsaccept: CUPS_SERVER
# names this server), and may read each job's PDF (KESTRO_CUPS_DATEI, written
# anew by every job) and the page log (KESTRO_CUPS_SEITENLOG: one line per
# finished job with its title and paper). The queue's default paper is Letter,
# the driver's own, whatever paper this machine prefers. A second queue,
# "KestroA4", offers A4 only and writes into the same file. Exit 77 (skipped)
# without CUPS, or when not run as root (the scheduler writes the file as root).
set -euo pipefail
programm=$1
sollseiten=${2:-2}
if [ $# -gt 2 ]; then
  solltexte=("${@:3}")
else
  solltexte=("Kestro Probedruck" "Zweite Seite")
fi
ppd=/usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd
if [ ! -x /usr/sbin/cupsd ] || [ ! -e "$ppd" ] \
   || ! command -v lpadmin >/dev/null || ! command -v pdftotext >/dev/null; then
  echo "übersprungen: cups, cups-filters oder poppler-utils fehlen"
  exit 77
fi
if [ "$(id -u)" -ne 0 ]; then
  echo "übersprungen: der CUPS-Test braucht root"
  exit 77
fi

# The scheduler's socket path must stay short (108 bytes), and its filters run
# as an unprivileged user who must reach the spool: a long TMPDIR, or one
# inside a folder closed to others, gives way to /tmp, which every system has.
fuer_andere_erreichbar() {
  local o=$1
  while [ "$o" != / ]; do
    o=$(dirname "$o")
    [ "$(( 0$(stat -c %a "$o") & 1 ))" -eq 1 ] || return 1
  done
}
d=$(mktemp -d) || exit 1
if [ ${#d} -gt 80 ] || ! fuer_andere_erreichbar "$d"; then
  rm -rf "$d"
  d=$(mktemp -d -p /tmp)
fi
chmod 755 "$d"
cupspid=""
titel="kestro_cups_$$"
datei=$d/aus/auftrag.pdf
aufraeumen() {
  [ -n "$cupspid" ] && kill "$cupspid" 2>/dev/null && wait "$cupspid" 2>/dev/null || true
  rm -rf "$d"
}
trap aufraeumen EXIT

mkdir -p "$d/etc/ppd" "$d/spool" "$d/tmp" "$d/state" "$d/cache" "$d/log" "$d/aus"
chmod 1777 "$d/tmp"
cat > "$d/etc/cupsd.conf" <<C
Listen $d/cups.sock
LogLevel info
DefaultAuthType None
Browsing No
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
C
cat > "$d/etc/cups-files.conf" <<C
ServerRoot $d/etc
RequestRoot $d/spool
TempDir $d/tmp
StateDir $d/state
CacheDir $d/cache
ErrorLog $d/log/error_log
AccessLog $d/log/access_log
PageLog $d/log/page_log
Printcap $d/printcap
ServerBin /usr/lib/cups
DataDir /usr/share/cups
SystemGroup root
FileDevice Yes
C
/usr/sbin/cupsd -f -c "$d/etc/cupsd.conf" -s "$d/etc/cups-files.conf" &
cupspid=$!
for _ in $(seq 100); do [ -S "$d/cups.sock" ] && break; sleep 0.1; done
export CUPS_SERVER=$d/cups.sock
lpadmin -p KestroPDF -E -v "file://$datei" -P "$ppd" -o PageSize=Letter 2>/dev/null
# The same driver with its A4 paper only.
awk '/^\*(PageSize|PageRegion|ImageableArea|PaperDimension) / && !/^\*[A-Za-z]+ A4\// { next }
     /^\*Default(PageSize|PageRegion|ImageableArea|PaperDimension):/ { sub(/:.*/, ": A4") }
     { print }' "$ppd" >"$d/etc/a4.ppd"
lpadmin -p KestroA4 -E -v "file://$datei" -P "$d/etc/a4.ppd" 2>/dev/null
lpadmin -d KestroPDF

KESTRO_CUPS_TITEL=$titel KESTRO_CUPS_DATEI=$datei KESTRO_CUPS_SEITENLOG=$d/log/page_log "$programm"

for _ in $(seq 120); do
  [ -s "$datei" ] && ! lpstat -o KestroPDF 2>/dev/null | grep -q . && break
  sleep 0.5
done
if [ ! -s "$datei" ]; then
  echo "FEHLER: kein PDF in $datei"
  tail -30 "$d/log/error_log"
  exit 1
fi
text=$(pdftotext -layout "$datei" -)
echo "$text"
seiten=$(pdfinfo "$datei" | sed -n 's/^Pages:[[:space:]]*//p')
for t in "${solltexte[@]}"; do
  grep -qF -- "$t" <<<"$text" || {
    echo "FEHLER: \"$t\" fehlt im Ausdruck"
    exit 1
  }
done
[ "$seiten" = "$sollseiten" ] || {
  echo "FEHLER: $seiten Seiten statt $sollseiten"
  exit 1
}
echo "1 passed, 0 failed"
