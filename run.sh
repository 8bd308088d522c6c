#!/usr/bin/env bash
# Builds a release build, installs it into the program folder (outside the
# source tree, where no rebuild or clean-up reaches the teacher's settings and
# books) and starts Kestro from there.
set -euo pipefail
cd "$(dirname "$0")"
# A program folder that cannot be written is said before anything is built.
scripts/installieren.sh --ordner >/dev/null
scripts/setup.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DKESTRO_TESTS=OFF >/dev/null
cmake --build build/release
programmordner=$(scripts/installieren.sh build/release)
exec "$programmordner/kestro" "$@"
