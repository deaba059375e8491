#!/usr/bin/env bash
# Builds the fuzz targets with the `fuzz` preset and runs each for SECONDS (default 60), starting from
# the seeds in fuzz/seeds/ and the corpus kept in build/fuzz/corpus/. Fails when a target finds a crash.
#   fuzz/run-short.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
[[ -f build/fuzz/build.ninja ]] || cmake --preset fuzz >&2
cmake --build --preset fuzz -j "${BRELLUM_JOBS:-3}" --target fuzz_frames fuzz_envelopes fuzz_resources fuzz_store
for name in frames envelopes resources store; do
  corpus=build/fuzz/corpus/$name
  mkdir -p "$corpus" build/fuzz/crashes
  for seed in fuzz/seeds/$name/*.hex; do
    [[ -e $seed ]] || continue
    python3 -c 'import sys; sys.stdout.buffer.write(bytes.fromhex(open(sys.argv[1]).read()))' "$seed" \
      > "$corpus/seed-$(basename "$seed" .hex)"
  done
  echo "== fuzz_$name for ${seconds}s" >&2
  build/fuzz/bin/fuzz_$name -max_total_time="$seconds" -max_len=300000 -rss_limit_mb=2048 \
    -artifact_prefix=build/fuzz/crashes/$name- "$corpus"
done
