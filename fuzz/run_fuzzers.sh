#!/usr/bin/env bash
# Builds the fuzz targets (clang, ASan + UBSan), seeds their corpus and runs the
# targets one after another for a given time each; prints what each ran and found.
# Usage: fuzz/run_fuzzers.sh [seconds per target, default 10] [reader ...]
#   MEWLO_FUZZ_BUILD  the fuzz build folder (build-fuzz); corpus/ and findings/ go in it
#   MEWLO_SEED_BUILD  a normal build whose generated files seed the corpus (build)
# Exits 1 when any target found something; the input is in findings/<reader>/.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-10}
[ $# -gt 0 ] && shift
readers=("$@")
[ ${#readers[@]} -gt 0 ] || readers=(wav cursor skin jpeg icon)
build=${MEWLO_FUZZ_BUILD:-build-fuzz}

CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DMEWLO_FUZZ=ON -DMEWLO_BENCH=OFF >/dev/null
cmake --build "$build" --target mewlo_fuzzers -j2 >/dev/null
fuzz/seed_corpus.sh "$build" "$build/corpus" "${MEWLO_SEED_BUILD:-build}"

# Longest input per format: the generated files' headers and first chunks fit.
declare -A max_len=([wav]=16384 [cursor]=20480 [skin]=24576 [jpeg]=40960 [icon]=16400)

found=0
for reader in "${readers[@]}"; do
  findings=$build/findings/$reader
  log=$build/fuzz_$reader.log
  mkdir -p "$findings"
  status=0
  UBSAN_OPTIONS=print_stacktrace=1 "$build/fuzz/fuzz_$reader" "$build/corpus/$reader" \
    -max_total_time="$seconds" -max_len="${max_len[$reader]}" -rss_limit_mb=2048 -timeout=20 \
    -keep_seed=1 -print_final_stats=1 -artifact_prefix="$findings/" >"$log" 2>&1 || status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: //p' "$log")
  added=$(sed -n 's/^stat::new_units_added: //p' "$log")
  echo "== $reader: ${runs:-?} runs in ${seconds} s, ${added:-?} new units," \
       "corpus $(find "$build/corpus/$reader" -type f | wc -l) files, exit $status"
  grep '^stat::' "$log" || true
  if [ "$status" -ne 0 ]; then
    found=1
    grep -E 'ERROR|SUMMARY|runtime error|Test unit written|^[a-z]+: ' "$log" | head -20 || true
    echo "   full log: $log"
  fi
done
exit $found
