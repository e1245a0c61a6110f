#!/usr/bin/env bash
# Builds a fuzz target with clang, libFuzzer and the address and
# undefined-behaviour sanitizers, and runs it on its kept corpus.
#   run_fuzzer.sh <target> [seconds]   fuzz for that long (default 600); new
#                                      inputs go to a scratch corpus in the
#                                      fuzz build folder
#   run_fuzzer.sh <target> merge       fold the scratch corpus into the kept
#                                      one, keeping only inputs that reach code
#                                      no kept input reaches (the scratch corpus
#                                      keeps the rest for the next run)
#   run_fuzzer.sh list                 the targets
# The zip library's target is "archive"; the others are the program's readers
# (tests/fuzz/fuzz_targets.cpp).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
repository="$(cd "$here/../.." && pwd)"
target="${1:?usage: run_fuzzer.sh <target> [seconds|merge]}"
mode="${2:-600}"
max_len=16384

if [ "$target" = list ]; then
  echo archive
  sed -n 's/.*FuzzTarget{"\([a-z_]*\)".*/\1/p' "$here/fuzz_targets.cpp"
  exit 0
fi

if [ "$target" = archive ]; then
  build="${VD_FUZZ_BUILD:-$repository/build-fuzz}/archive"
  CC=clang CXX=clang++ cmake -S "$repository/tests/arkbel/fuzz" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug >/dev/null
  cmake --build "$build" >/dev/null
  program="$build/arkbel_fuzz"
  corpus="$repository/tests/arkbel/fuzz/corpus"
else
  build="${VD_FUZZ_BUILD:-$repository/build-fuzz}/program"
  CC=clang CXX=clang++ cmake -S "$repository" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVD_FUZZ=ON >/dev/null
  cmake --build "$build" --target "vd_fuzz_$target" >/dev/null
  program="$(find "$build" -type f -name "vd_fuzz_$target" | head -n 1)"
  corpus="$here/corpus/$target"
fi
scratch="$(dirname "$build")/scratch/$target"
mkdir -p "$scratch" "$corpus"

export LSAN_OPTIONS="suppressions=$here/leak_suppressions.txt${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
if [ "$mode" = merge ]; then
  "$program" -merge=1 -use_counters=0 -max_len="$max_len" "$corpus" "$scratch"
  exit 0
fi
"$program" -max_total_time="$mode" -timeout=10 -rss_limit_mb=2048 -max_len="$max_len" \
  -print_final_stats=1 "$scratch" "$corpus"
