#!/usr/bin/env bash
# Builds the fuzz target with clang and runs it on the kept corpus.
#   run_fuzzer.sh [seconds]   fuzz for that long (default 600), new inputs go
#                             to a scratch corpus in the build folder
#   run_fuzzer.sh merge       fold the scratch corpus into the kept one,
#                             keeping only inputs that add coverage
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${ARKBEL_FUZZ_BUILD:-$here/../../../build-fuzz}"
CC=clang CXX=clang++ cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build "$build" >/dev/null
mkdir -p "$build/scratch"
if [ "${1:-}" = "merge" ]; then
  "$build/arkbel_fuzz" -merge=1 -max_len=16384 "$here/corpus" "$build/scratch"
  exit 0
fi
seconds="${1:-600}"
"$build/arkbel_fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=16384 \
  -print_final_stats=1 "$build/scratch" "$here/corpus"
