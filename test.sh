#!/usr/bin/env bash
# Builds the test configuration (ASan + UBSan) and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh test
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKESTRO_TESTS=ON -DKESTRO_SANITIZE=ON >/dev/null
cmake --build build/test
# One X server for the whole run: tests labelled x11 use it, the others run offscreen.
exec xvfb-run -a -s "-screen 0 1280x1024x24" \
  ctest --test-dir build/test --output-on-failure -j "$(nproc)"
