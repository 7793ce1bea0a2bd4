#!/usr/bin/env bash
# Runs one libFuzzer target for a while: bash scripts/fuzz.sh TARGET SECONDS
#   TARGET: level_data, preferences or replay. SECONDS: how long (default 60).
# Builds the target with the "fuzz" preset (Debian's clang, address and undefined-behaviour
# sanitizers), starts from the seed corpus in fuzz/corpus/TARGET (and for level_data the
# shipped level data), keeps what it finds in build/fuzz/corpus/TARGET and stops at the first
# crash, leaving the input that caused it in build/fuzz/artifacts/TARGET/.
set -euo pipefail
cd "$(dirname "$0")/.."
target="${1:?usage: bash scripts/fuzz.sh level_data|preferences|replay SECONDS}"
seconds="${2:-60}"
case "$target" in
  level_data|preferences|replay) ;;
  *) echo "fuzz: unknown target \"$target\" (level_data, preferences or replay)" >&2; exit 2 ;;
esac
if ! command -v clang++ >/dev/null; then
  echo "fuzz: clang++ is missing (apt-get install clang)" >&2
  exit 1
fi
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target "fuzz_$target" -j "${TB_JOBS:-4}" >/dev/null
work="build/fuzz/corpus/$target"
artifacts="build/fuzz/artifacts/$target"
mkdir -p "$work" "$artifacts"
seeds=("fuzz/corpus/$target")
# the targets write their files in the temporary folder; memory is faster (the store syncs every flush)
if [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
if [ "$target" = level_data ]; then seeds+=(assets/scenes assets/templates); fi
# inputs up to 256 KB, so that the largest shipped scene is a whole seed
"build/fuzz/fuzz/fuzz_$target" -max_total_time="$seconds" -max_len=262144 -timeout=10 -rss_limit_mb=2048 \
  -print_final_stats=1 -artifact_prefix="$artifacts/" "$work" "${seeds[@]}" 2>&1 | tee "build/fuzz/$target.log" | \
  grep -E "^(Done|stat::|==|SUMMARY|artifact_prefix|INFO: seed corpus)" || true
status=${PIPESTATUS[0]}
exit "$status"
