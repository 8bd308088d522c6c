#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing.
# Usage: scripts/setup.sh [test]   ("test" adds what the tests need)
set -euo pipefail
pakete=(build-essential cmake ninja-build pkg-config qt6-base-dev qt6-multimedia-dev
        libgl-dev libxtst-dev libxi-dev libxkbcommon-dev libssl-dev libbenchmark-dev fonts-dejavu-core qt6-translations-l10n)
if [ "${1:-}" = test ]; then
  pakete+=(xvfb xauth x11-xkb-utils poppler-utils imagemagick xdotool espeak-ng sox python3-pyftpdlib
           cups tzdata openbox x11-utils bindfs btrfs-progs)
fi
fehlend=()
for p in "${pakete[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || fehlend+=("$p")
done
[ ${#fehlend[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -eq 0 ] || sudo=sudo
echo "Installiere: ${fehlend[*]}"
$sudo apt-get update -q
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${fehlend[@]}"
