#!/usr/bin/env bash
# Seeds the fuzz corpus: the hand-made variants and edge cases of mewlo_fuzz_seeds,
# then every sound, pointer, skin and picture a normal build has generated.
# Usage: fuzz/seed_corpus.sh <fuzz build folder> <corpus folder> [<normal build folder>]
set -euo pipefail
fuzz_build=$1
corpus=$2
normal=${3:-build}

"$fuzz_build/fuzz/mewlo_fuzz_seeds" "$corpus" >/dev/null

# At most this many generated files per reader, evenly spread: hundreds of
# animation frames differ little, and each costs a decode on every pass.
max_generated=40

# copy <reader> <find name tests...>: generated files, named after their path so
# that files of one name in different folders stay apart.
copy() {
  local reader=$1
  shift
  mkdir -p "$corpus/$reader"
  local files=() file
  while IFS= read -r -d '' file; do
    files+=("$file")
  done < <(find "$normal" \( -name CMakeFiles -o -name corpus -o -name findings \) -prune \
             -o -type f \( "$@" \) -print0 | sort -z)
  local step=$(( (${#files[@]} + max_generated - 1) / max_generated )) count=0 i
  for ((i = 0; i < ${#files[@]}; i += step > 0 ? step : 1)); do
    file=${files[i]}
    cp "$file" "$corpus/$reader/gen_$(echo "${file#"$normal"/}" | tr '/' '_')"
    count=$((count + 1))
  done
  echo "$reader: $count of ${#files[@]} generated files from $normal"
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
