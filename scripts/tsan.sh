#!/usr/bin/env bash
# Builds the worker pool and every tool that runs on it under ThreadSanitizer (in build-tsan/,
# apart from the ordinary build) and runs their tests: the pool itself, Resize, the web album,
# the flip album, the contact sheet and the photo collage, each with several workers and with a
# Cancel in the middle of a run.  Any report fails the run.
#
#   scripts/tsan.sh            build, then run the tests once
#   scripts/tsan.sh 10         build, then run them ten times in a row
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"
runs="${1:-1}"
build="${TSAN_BUILD_DIR:-build-tsan}"

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_CXX_FLAGS=-fsanitize=thread -DCMAKE_EXE_LINKER_FLAGS=-fsanitize=thread >/dev/null
cmake --build "$build" --parallel "${TSAN_JOBS:-$(nproc)}" \
      --target test_picture test_resize test_slideshow test_printing test_core

export QT_QPA_PLATFORM=offscreen
# An allocation too large for the sanitizer fails as it does without it (the tests make one).
export TSAN_OPTIONS="suppressions=$here/tests/picture/tsan-qt.supp halt_on_error=1 exitcode=66 second_deadlock_stack=1 allocator_may_return_null=1"

# Each line: a test program and the tests of it that run the pool.
suites=(
  "tests/picture/test_picture|*Batch*:PictureBuffer.*"
  "tests/plugins/resize/test_resize|*ManyAtOnce*:*ManyWorkers*:*Workers*"
  "tests/slideshow/test_slideshow|*Workers*:WebformFixture.Cancel*:FlipFormFixture.*Cancel*"
  "tests/printing/test_printing|*Workers*:PrintWindow.TheContactSheet*"
  "tests/core/test_core|*Workers*:CollageFolder.*"
)

failed=0
for ((run = 1; run <= runs; run++)); do
  for suite in "${suites[@]}"; do
    program="$build/${suite%%|*}"
    filter="${suite#*|}"
    log="$(mktemp)"
    if "$program" --gtest_filter="$filter" --gtest_brief=1 >"$log" 2>&1; then
      echo "run $run: ${program##*/} clean, $(grep -o 'PASSED  \] [0-9]* tests\?' "$log" | grep -o '[0-9]*') tests"
    else
      echo "run $run: ${program##*/} FAILED"
      tail -n 60 "$log"
      failed=1
    fi
    rm -f "$log"
  done
  [ "$failed" -eq 0 ] || break
done
if [ "$failed" -eq 0 ]; then
  echo "ThreadSanitizer: $runs run(s) clean"
else
  exit 1
fi
