#!/usr/bin/env bash
# Address and undefined-behaviour sanitizers over every test and missions 1 to 10 under the
# pilot, in one command: bash scripts/sanitize.sh
# Builds the "asan" preset into build/asan. Any sanitizer report fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs="$(nproc)"
cmake --preset asan >/dev/null
cmake --build --preset asan -j "$jobs"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
ctest --preset asan -j "$jobs"
ctest --preset asan-gl -j "$jobs"

# The missions: what counts is that they run clean, not whether the pilot wins them (exit 1 is
# a failed mission); a sanitizer report exits with its own code.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}exitcode=86"
export UBSAN_OPTIONS="$UBSAN_OPTIONS:exitcode=86"

data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
failed=0
for mission in 1 2 3 4 5 6 7 8 9 10; do
  out="$data/mission$mission.out"
  code=0
  build/asan/app/tankbattle --headless --mission "$mission" --autoplay --max-seconds 900 --report json \
    --data-dir "$data/m$mission" >"$out" 2>&1 || code=$?
  if [ "$code" -le 1 ]; then
    echo "sanitize: mission $mission: $(grep -E '^\{"mission"' "$out")"
  else
    echo "sanitize: mission $mission FAILED (exit $code):" >&2
    tail -30 "$out" >&2
    failed=1
  fi
  if grep -qE "ERROR: (Address|Leak)Sanitizer|runtime error:" "$out"; then
    echo "sanitize: mission $mission has sanitizer reports:" >&2
    grep -E -A20 "ERROR: (Address|Leak)Sanitizer|runtime error:" "$out" | head -60 >&2
    failed=1
  fi
done
exit "$failed"
