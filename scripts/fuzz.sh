#!/usr/bin/env bash
# Builds the libFuzzer targets of tests/fuzz with clang in build-fuzz and runs each on its seeds
# (tests/fuzz/seeds/<target>) for FUZZ_SECONDS seconds (20).  Exits non-zero when a target
# crashes, leaks or hangs; the input that did it is kept as build-fuzz/<target>-crash-... .
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"
seconds="${FUZZ_SECONDS:-20}"
targets=(settings picture pdfbmp)

CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DLUMIVEX_FUZZ=ON >/dev/null
cmake --build build-fuzz --parallel "$(nproc)" --target "${targets[@]/#/fuzz_}"

# New inputs go to a corpus of this run's own: the committed seeds stay as they are.
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failed=0
for t in "${targets[@]}"; do
  mkdir -p "$work/$t"
  echo "fuzz_$t: ${seconds} s on tests/fuzz/seeds/$t"
  if ! "build-fuzz/tests/fuzz/fuzz_$t" -max_total_time="$seconds" -artifact_prefix="build-fuzz/$t-" \
       "$work/$t" "tests/fuzz/seeds/$t" >"$work/$t.log" 2>&1; then
    tail -n 60 "$work/$t.log"
    echo "fuzz_$t failed"
    failed=1
  else
    tail -n 1 "$work/$t.log"
  fi
done
exit "$failed"
