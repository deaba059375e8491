#!/usr/bin/env bash
# Builds the fuzz targets with the `fuzz` preset and runs each for SECONDS (default 60), starting from
# the seeds in fuzz/seeds/, the shipped resource files each reader reads, and the corpus kept in
# build/fuzz/corpus/. Fails when a target finds a crash.
#   fuzz/run-short.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
[[ -f build/fuzz/build.ninja ]] || cmake --preset fuzz >&2
targets=(frames envelopes resources settings texts sounds logging art bones looks store)
cmake --build --preset fuzz -j "${BRELLUM_JOBS:-3}" --target "${targets[@]/#/fuzz_}"
# The shipped files that seed the readers of resource files; the translations also come with the
# message of the day after a NUL byte, as the texts target reads them. The art readers are seeded
# with the built assets when the release preset has made them.
declare -A shipped=([settings]="config.json stadiums.json" [texts]="lang.json" [sounds]="sound.json"
  [logging]="logback.xml halvorn-log.xml")
assets=build/release/share/brellum/assets
declare -A built=([art]="sprites/skins/*.anb sprites/bones/20.anb ui/*.lib" [bones]="sprites/bones/*.xml")
for name in "${targets[@]}"; do
  corpus=build/fuzz/corpus/$name
  mkdir -p "$corpus" build/fuzz/crashes
  for file in ${shipped[$name]:-}; do cp "resources/$file" "$corpus/shipped-$file"; done
  for pattern in ${built[$name]:-}; do
    for file in $assets/$pattern; do
      if [[ -f $file ]]; then cp "$file" "$corpus/built-$(basename "$file")"; fi
    done
  done
  if [[ $name == texts ]]; then
    { cat resources/lang.json; printf '\0'; cat resources/motd.json; } >"$corpus/shipped-lang-motd"
  fi
  for seed in fuzz/seeds/$name/*.hex; do
    [[ -e $seed ]] || continue
    python3 -c 'import sys; sys.stdout.buffer.write(bytes.fromhex(open(sys.argv[1]).read()))' "$seed" \
      > "$corpus/seed-$(basename "$seed" .hex)"
  done
  echo "== fuzz_$name for ${seconds}s" >&2
  build/fuzz/bin/fuzz_$name -max_total_time="$seconds" -max_len=300000 -rss_limit_mb=2048 \
    -artifact_prefix=build/fuzz/crashes/$name- "$corpus"
done
