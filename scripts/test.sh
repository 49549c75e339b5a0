#!/usr/bin/env bash
# Sets up the test kit, builds everything and runs every test. BUILD_DIR and
# extra CMake arguments select another build (the sanitizer run uses both).
# Skipped tests are listed at the end with their reasons.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh" --test
bash "$root/scripts/build.sh" -DBUILD_TESTING=ON -DPLUVANE_BENCHMARKS=ON "$@"
cd "$root/${BUILD_DIR:-build}"
status=0
ctest --output-on-failure -j 2 --output-junit ctest-report.xml || status=$?
bash "$root/scripts/skipped-tests.sh" ctest-report.xml
exit $status
