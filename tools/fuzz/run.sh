#!/bin/sh
# Builds the libFuzzer harnesses (tests/fuzz, clang and libc++ with address and
# undefined-behaviour sanitizers, in build-fuzz/, the build of the portability
# check) and runs each one.
#   tools/fuzz/run.sh --seconds 25            each harness for 25 s (CI)
#   tools/fuzz/run.sh --runs 1000000 [NAME..]  each harness for 10^6 inputs
# Seeds come from the repository's own files (tests/fuzz/harnesses.txt); the
# corpus each run grows is kept in build-fuzz/corpus/NAME for the next one.
# A crash, a sanitizer report, a time-out or a leak fails the script; the
# input is left in build-fuzz/crashes/NAME/ and belongs, once fixed, in
# tests/fuzz/regressions/NAME/ (a test of every build from then on).
set -eu
cd "$(dirname "$0")/../.."
limit="-max_total_time=25"
while [ $# -gt 0 ]; do
  case "$1" in
    --seconds) limit="-max_total_time=$2"; shift 2 ;;
    --runs) limit="-runs=$2"; shift 2 ;;
    *) break ;;
  esac
done
dir=build-fuzz
# The portability check configures build-fuzz/ (clang, libc++) and compiles
# every source; what is left is linking the harnesses.
tools/portability/check.sh
cmake --build "$dir" --parallel "${JOBS:-$(nproc)}"

names=${*:-$(grep -E '^[a-z]' tests/fuzz/harnesses.txt | awk '{print $1}')}
failed=""
summary=""
for name in $names; do
  line=$(grep -E "^$name " tests/fuzz/harnesses.txt)
  ext=$(echo "$line" | awk '{print $2}')
  seeds="$dir/seeds/$name"
  rm -rf "$seeds"
  mkdir -p "$seeds" "$dir/corpus/$name" "$dir/crashes/$name"
  for from in $(echo "$line" | cut -d' ' -f3- ); do
    [ -d "$from" ] || continue
    if [ "$ext" = "-" ]; then pattern='*'; else pattern="*$ext"; fi
    find "$from" -type f -name "$pattern" | while read -r f; do
      cp "$f" "$seeds/$(echo "$f" | tr '/' '_')"
    done
  done
  regressions=tests/fuzz/regressions/$name
  mkdir -p "$regressions"
  log="$dir/fuzz-$name.log"
  echo "== fuzz_$name ($limit)"
  status=0
  SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1 \
    "$dir/fuzz/fuzz_$name" $limit -timeout=10 -rss_limit_mb=2560 -max_len=65536 -print_final_stats=1 \
      -artifact_prefix="$dir/crashes/$name/" "$dir/corpus/$name" "$seeds" "$regressions" >"$log" 2>&1 || status=$?
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | awk '{print $2}' | tail -1)
  summary="$summary
  $name: ${runs:-?} inputs, exit $status"
  if [ "$status" != 0 ]; then
    failed="$failed $name"
    grep -E 'ERROR|SUMMARY|runtime error|Test unit written' "$log" | head -20 || true
  fi
done
echo "fuzz summary:$summary"
if [ -n "$failed" ]; then
  echo "fuzz: crashes in$failed (inputs in $dir/crashes/, logs in $dir/fuzz-*.log)" >&2
  exit 1
fi
