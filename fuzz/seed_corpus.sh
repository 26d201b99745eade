#!/usr/bin/env bash
# Seeds the fuzz corpus: the hand-made variants and edge cases of mewlo_fuzz_seeds,
# then every sound, pointer, skin and picture a normal build has generated.
# Usage: fuzz/seed_corpus.sh <fuzz build folder> <corpus folder> [<normal build folder>]
set -euo pipefail
fuzz_build=$1
corpus=$2
normal=${3:-build}

"$fuzz_build/fuzz/mewlo_fuzz_seeds" "$corpus" >/dev/null

# copy <reader> <find name tests...>: generated files, named after their path so
# that files of one name in different folders stay apart.
copy() {
  local reader=$1
  shift
  mkdir -p "$corpus/$reader"
  local count=0 file
  while IFS= read -r -d '' file; do
    cp "$file" "$corpus/$reader/gen_$(echo "${file#"$normal"/}" | tr '/' '_')"
    count=$((count + 1))
  done < <(find "$normal" \( -name CMakeFiles -o -name corpus -o -name findings \) -prune \
             -o -type f \( "$@" \) -print0)
  echo "$reader: $count generated files from $normal"
}

if [ -d "$normal" ]; then
  copy wav -name '*.wav'
  copy cursor -name '*.cur'
  copy skin -name '*.she'
  copy jpeg -name '*.jpg' -o -name '*.jpeg'
else
  echo "no normal build at $normal: hand-made seeds only"
fi
for reader in "$corpus"/*/; do
  echo "corpus $(basename "$reader"): $(find "$reader" -type f | wc -l) files"
done
