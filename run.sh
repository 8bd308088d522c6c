#!/usr/bin/env bash
# Builds a release build and starts Kestro from its program folder.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DKESTRO_TESTS=OFF >/dev/null
cmake --build build/release
exec build/release/bin/kestro "$@"
