#!/usr/bin/env bash
# Builds the test configuration (ASan + UBSan) and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh test
# Line tables are all the sanitizers' reports need; full debug information in
# each of the many test programs, which link the whole program, fills gigabytes.
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 \
      -DKESTRO_TESTS=ON -DKESTRO_SANITIZE=ON >/dev/null
cmake --build build/test
# Tests run offscreen; those that need an X server start their own.
exec ctest --test-dir build/test --output-on-failure -j "$(nproc)"
